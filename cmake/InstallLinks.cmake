# Run by `cmake --install`: makes each link of `lorvanta_links` ("link=target",
# the link below the prefix, the target below the prefix or absolute) as a
# symbolic link, relative within one top-level folder and absolute across
# two, as Debian's policy asks.
foreach(entry IN LISTS lorvanta_links)
  string(REPLACE "=" ";" parts "${entry}")
  list(GET parts 0 link)
  list(GET parts 1 target)
  cmake_path(ABSOLUTE_PATH link BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}")
  cmake_path(ABSOLUTE_PATH target BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}")
  cmake_path(GET link PARENT_PATH link_dir)
  string(REGEX MATCH "^/[^/]*" link_top "${link}")
  string(REGEX MATCH "^/[^/]*" target_top "${target}")
  if(link_top STREQUAL target_top)
    file(RELATIVE_PATH target "${link_dir}" "${target}")
  endif()
  message(STATUS "Installing: $ENV{DESTDIR}${link} -> ${target}")
  file(MAKE_DIRECTORY "$ENV{DESTDIR}${link_dir}")
  file(CREATE_LINK "${target}" "$ENV{DESTDIR}${link}" SYMBOLIC)
endforeach()
