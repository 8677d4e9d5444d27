-- The empty database. Every _id is the table's integer primary key (the
-- SQLite row id), so the database numbers the rows the program does not.
-- TimeMetaStrings is not here, and a new file does not get it either: the
-- schema migration that adds it runs only for a migration counter below 1,
-- and a settings file without one starts it at the program's version (110).

create table Subjects (
  _id INTEGER, subj_Title TEXT, subj_Notes TEXT,
  PRIMARY KEY(_id));

create table LookUps (
  _id INTEGER, lkup_LookUpCd INTEGER, lkup_Nm TEXT, lkup_Notes TEXT, lkup_Code TEXT,
  PRIMARY KEY(_id));

create table LookUpItems (
  _id INTEGER, lupI_Fk_LookUpCd INTEGER, lupI_TextVal TEXT, lupI_Code TEXT, lupI_MemoVal TEXT,
  lupI_VlgNr INTEGER, lupI_IntVal INTEGER,
  PRIMARY KEY(_id));

create table Items (
  _id INTEGER, pkey TEXT, itm_Fk_Subj INTEGER, itm_Ctrl TEXT, itm_Title TEXT, itm_Nm TEXT,
  itm_Notes TEXT, itm_KeyWords TEXT, itm_DocFile TEXT, itm_DatLastPrinted TEXT, itm_DatGen TEXT,
  itm_DatAlt TEXT, itm_YNPrint INTEGER, itm_YNShow INTEGER, itm_VolgNr INTEGER,
  itm_HebrSign TEXT, itm_PhoneticSign TEXT, itm_LastSerial INTEGER,
  PRIMARY KEY(_id));

create table Languages (
  _id INTEGER, pkey TEXT, lang_Ctrl TEXT, lang_Nm TEXT, lang_Notes TEXT, lang_VolgNr INTEGER,
  PRIMARY KEY(_id));

create table TT_tbla_tblb (
  _id INTEGER, pkey TEXT, TT_tbla_Fk_tbla TEXT, TT_tbla_Fk_tblb TEXT, TT_tbla_Nm TEXT,
  TT_tbla_Notes TEXT, TT_tbla_KeyWords TEXT, TT_tbla_VolgNr INTEGER,
  PRIMARY KEY(_id));

create table TheSettings (
  _id INTEGER, stng_Nm TEXT, stng_TextVal TEXT, stng_NumVal TEXT, stng_MemoVal TEXT,
  stng_Notes TEXT,
  PRIMARY KEY(_id));

create table SleutelWaarden (
  _id INTEGER, LtsteWrde INTEGER, NmTabel TEXT,
  PRIMARY KEY(_id));

-- Rows are updated and deleted by pkey, so it must name one row; links are
-- read by their item.
create unique index Items_pkey on Items (pkey);
create unique index Languages_pkey on Languages (pkey);
create unique index TT_tbla_tblb_pkey on TT_tbla_tblb (pkey);
create index TT_tbla_tblb_item on TT_tbla_tblb (TT_tbla_Fk_tbla);

-- A collect checks the file for each new sign before it stores it.
create index Items_sign on Items (itm_HebrSign);

-- The Items query reads its rows in the order of this index, as it shows
-- them (the title as its text), with no sort of its own. A file made before
-- it existed gets it when the program starts (TAppMigrate).
create index Items_sign_title on Items (itm_HebrSign, cast(itm_Title as varchar(254)));
