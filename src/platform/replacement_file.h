#pragma once
// A file's content replaced safely: the new content goes into a new file
// beside the target, is flushed to disk, and only then takes the target's
// place in one step. On any failure the target keeps its old content and the
// new file is removed again.
#include <string>
#include <string_view>

#include "platform/file_result.h"

namespace platform {

FileResult ReplaceContent(const std::string& path, std::string_view bytes);
// Copies `from` over `to` the same way: `to` is replaced only by a complete copy.
FileResult CopyOver(const std::string& from, const std::string& to);

}  // namespace platform
