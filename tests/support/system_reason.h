#pragma once
// The operating system's own words for the failures the tests provoke, as
// the platform layer passes them on.
#include <string>

// A file named in a folder that does not exist.
std::string PathNotFoundReason();
// A folder to be made below a plain file.
std::string NotAFolderReason();
// A library file that does not exist.
std::string LibraryNotFoundReason();
