# Installed layout and the Debian package.
#
# The programs keep what they load beside them, as in the build folder:
#   <prefix>/lib/lorvanta/{lorvanta,lorvanta-convert,DataBases/,Schemes/,SqliteDll-64/}
# with relative links in <prefix>/bin. The programs find their folder through
# the real path of the running executable, so the links work.
# SqliteDll-64/libsqlite3.so links to the system's SQLite, hence the package
# depends on libsqlite3-0 instead of carrying a copy.
include(GNUInstallDirs)

set(LORVANTA_INSTALL_DIR "lib/lorvanta")
set(packaging "${PROJECT_SOURCE_DIR}/packaging")

set(programs lorvanta-convert)
if(LORVANTA_GUI)
  list(APPEND programs lorvanta)
endif()
install(TARGETS ${programs} RUNTIME DESTINATION "${LORVANTA_INSTALL_DIR}")
install(FILES "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/DataBases/dbLorvanta.db"
        DESTINATION "${LORVANTA_INSTALL_DIR}/DataBases")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/schemes/" DESTINATION "${LORVANTA_INSTALL_DIR}/Schemes"
        FILES_MATCHING PATTERN "*.tsv" PATTERN "*.rules")

# The loader opens the soname, which libsqlite3-0 ships (the plain .so is in -dev).
file(REAL_PATH "${LORVANTA_SYSTEM_SQLITE}" sqlite_real)
get_filename_component(sqlite_dir "${sqlite_real}" DIRECTORY)
get_filename_component(sqlite_name "${sqlite_real}" NAME)
string(REGEX MATCH "^.*\\.so\\.[0-9]+" sqlite_soname "${sqlite_name}")
install(CODE "set(lorvanta_links
  \"${CMAKE_INSTALL_BINDIR}/lorvanta-convert=${LORVANTA_INSTALL_DIR}/lorvanta-convert\"
  \"${LORVANTA_INSTALL_DIR}/SqliteDll-64/libsqlite3.so=${sqlite_dir}/${sqlite_soname}\")")
if(LORVANTA_GUI)
  install(CODE "list(APPEND lorvanta_links
    \"${CMAKE_INSTALL_BINDIR}/lorvanta=${LORVANTA_INSTALL_DIR}/lorvanta\")")
endif()
install(SCRIPT "${CMAKE_CURRENT_LIST_DIR}/InstallLinks.cmake")

if(LORVANTA_GUI)
  install(FILES "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Translations/lorvanta_en.qm"
          DESTINATION "${LORVANTA_INSTALL_DIR}/Translations")
  install(FILES "${packaging}/lorvanta.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES "${packaging}/io.github.lorvanta.Lorvanta.metainfo.xml"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
  install(FILES "${packaging}/lorvanta.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
  configure_file("${packaging}/lorvanta.1.in" packaging/lorvanta.1 @ONLY)
  set(man "${CMAKE_BINARY_DIR}/packaging/lorvanta.1")
  add_custom_command(OUTPUT "${man}.gz"
    COMMAND gzip -9nkf "${man}"
    DEPENDS "${man}"
    COMMENT "Compressing the man page of lorvanta")
  add_custom_target(lorvanta_man_page ALL DEPENDS "${man}.gz")
  install(FILES "${man}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
  find_program(LORVANTA_RSVG_CONVERT rsvg-convert)
  if(LORVANTA_RSVG_CONVERT)
    set(png "${CMAKE_BINARY_DIR}/packaging/lorvanta.png")
    add_custom_command(OUTPUT "${png}"
      COMMAND "${LORVANTA_RSVG_CONVERT}" -w 128 -h 128 -o "${png}" "${packaging}/lorvanta.svg"
      DEPENDS "${packaging}/lorvanta.svg"
      COMMENT "Drawing the 128 px icon")
    add_custom_target(lorvanta_icon ALL DEPENDS "${png}")
    install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps")
  else()
    message(STATUS "rsvg-convert not found (Debian librsvg2-bin): no 128 px icon is installed")
  endif()
endif()

# The man page follows the --help text; it needs the converter to run here.
# It is written from the English help where the build has the translation
# (help2man runs the program under the locale it is given).
find_program(LORVANTA_HELP2MAN help2man)
set(help_locale "")
set(help_translation "")
if(LORVANTA_GUI)
  set(help_locale --locale=en_US.UTF-8)
  set(help_translation lorvanta_translations)
endif()
if(LORVANTA_HELP2MAN AND NOT CMAKE_CROSSCOMPILING)
  set(man "${CMAKE_BINARY_DIR}/packaging/lorvanta-convert.1")
  add_custom_command(OUTPUT "${man}.gz"
    COMMAND "${LORVANTA_HELP2MAN}" --no-info --version-string=${PROJECT_VERSION} ${help_locale}
            "--name=convert pointed Hebrew text into a Latin phonetic transcription"
            "--include=${packaging}/lorvanta-convert.h2m" --output=${man} $<TARGET_FILE:lorvanta-convert>
    COMMAND gzip -9nf "${man}"
    DEPENDS lorvanta-convert ${help_translation} "${packaging}/lorvanta-convert.h2m"
    COMMENT "Writing the man page of lorvanta-convert")
  add_custom_target(lorvanta_convert_man_page ALL DEPENDS "${man}.gz")
  install(FILES "${man}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
else()
  message(STATUS "help2man not found or cross build: no man page for lorvanta-convert")
endif()

# The owner has not named the package's maintainer yet: an address in the
# reserved domain .invalid stands in for it, plainly not a real one.
set(LORVANTA_MAINTAINER "Lorvanta Maintainer Placeholder <maintainer@lorvanta.invalid>"
    CACHE STRING "The maintainer named by the Debian package and its changelog")
# The changelog's entry for this version; Debian's format wants the day in it.
set(LORVANTA_CHANGELOG_DATE "Thu, 17 Dec 2026 12:00:00 +0000")
configure_file("${packaging}/changelog.in" packaging/changelog @ONLY)
set(changelog "${CMAKE_BINARY_DIR}/packaging/changelog")
add_custom_command(OUTPUT "${changelog}.gz"
  COMMAND gzip -9nkf "${changelog}"
  DEPENDS "${changelog}"
  COMMENT "Compressing the changelog")
add_custom_target(lorvanta_changelog ALL DEPENDS "${changelog}.gz")
install(FILES "${changelog}.gz" "${packaging}/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lorvanta)
set(CPACK_PACKAGE_VENDOR Harvelo)
set(CPACK_PACKAGE_CONTACT "${LORVANTA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert pointed Hebrew text into a Latin phonetic transcription")
set(CPACK_PACKAGE_DESCRIPTION [[
Lorvanta rewrites Hebrew text with vowel points and cantillation accents, sign
by sign, into a phonetic transcription in Latin letters, through a mapping
table kept in an SQLite database. Signs the table lacks can be collected into
it, ready for their rendering to be typed in.

The package holds the desktop program lorvanta and the batch converter
lorvanta-convert.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see it; sqlite3_txn_state needs 3.34.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsqlite3-0 (>= 3.34), fonts-sil-ezra")
include(CPack)
