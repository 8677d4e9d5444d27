#include "windows/frm_items.h"

#include "components/ZL_FormPosSize.h"
#include "toolkit/guard.h"
#include "toolkit/loading.h"
#include "windows/frm_database.h"
#include "toolkit/qt_text.h"

TfrmItems::TfrmItems(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frmItems"));
  resize(732, 521);
  statbrMain = new toolkit::SimpleStatusBar(this);
  statbrMain->setObjectName(QStringLiteral("statbrMain"));
  statbrMain->setToolTip(QStringLiteral("Application messages"));
  setStatusBar(statbrMain);
  ZLFormPosSize1 = std::make_unique<TZLFormPosSize>(this);
  toolkit::FinishLoading(this);
  toolkit::RunGuarded([this] { FormCreate(); });
}

TfrmItems::~TfrmItems() = default;

void TfrmItems::FormCreate() { TAppInit::InitializeMainForm(*this); }

void TfrmItems::SetCaption(const std::string& aCaption) { setWindowTitle(toolkit::ToQt(aCaption)); }

void TfrmItems::SetStatusText(const std::string& aText) { statbrMain->SetSimpleText(aText); }

void TfrmItems::ShowDataBaseForm() { TfrmDataBase::ShowForm(); }
