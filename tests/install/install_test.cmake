# Installs the build into PREFIX and checks the files, the desktop entry, the AppStream metainfo,
# the MIME type, the icons and the manual pages, and that both programs run from the prefix.
# Run by ctest with the -D values of CMakeLists.txt beside this file.
cmake_minimum_required(VERSION 3.25)

function(fail)
  string(JOIN "" text ${ARGN})
  message(FATAL_ERROR "${text}")
endfunction()

# Runs a command; fails unless it exits 0. Sets <prefix>_out and <prefix>_err.
function(run prefix)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    string(JOIN " " command ${ARGN})
    fail("${command} ended with ${status}:\n${out}${err}")
  endif()
  set(${prefix}_out "${out}" PARENT_SCOPE)
  set(${prefix}_err "${err}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${PREFIX})
run(install ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX})

# Exactly these files, and the help pages of the source tree.
set(icon_sizes 16 22 24 32 48 64 128 256)
set(expected
  bin/vantrell-basic
  bin/vantrell-report
  share/applications/vantrell-basic.desktop
  share/doc/vantrell-basic/changelog.gz
  share/doc/vantrell-basic/copyright
  share/icons/hicolor/scalable/apps/vantrell-basic.svg
  share/man/man1/vantrell-basic.1.gz
  share/man/man1/vantrell-report.1.gz
  share/metainfo/com.vantrell.basic.metainfo.xml
  share/mime/packages/vantrell-basic.xml)
foreach(size ${icon_sizes})
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/vantrell-basic.png)
endforeach()
file(GLOB help_pages RELATIVE ${HELP_DIR} ${HELP_DIR}/*)
foreach(page ${help_pages})
  list(APPEND expected share/doc/vantrell-basic/html/${page})
endforeach()
file(GLOB_RECURSE installed RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT expected)
list(SORT installed)
if(NOT installed STREQUAL expected)
  set(missing ${expected})
  list(REMOVE_ITEM missing ${installed})
  set(extra ${installed})
  list(REMOVE_ITEM extra ${expected})
  fail("installed files differ: missing [${missing}], not expected [${extra}]")
endif()

# Each PNG is as large as its folder says: width and height are the big-endian words at byte 16.
foreach(size ${icon_sizes})
  file(READ ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/vantrell-basic.png header HEX OFFSET 16 LIMIT 8)
  math(EXPR hex_size "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REPLACE "0x" "" hex_size ${hex_size})
  string(LENGTH ${hex_size} digits)
  math(EXPR pad "8 - ${digits}")
  string(REPEAT "0" ${pad} zeros)
  if(NOT header STREQUAL "${zeros}${hex_size}${zeros}${hex_size}")
    fail("the ${size}x${size} icon is not ${size} pixels square (header ${header})")
  endif()
endforeach()

# The desktop entry and the metainfo pass their validators without a remark.
run(desktop ${DESKTOP_FILE_VALIDATE} ${PREFIX}/share/applications/vantrell-basic.desktop)
if(NOT desktop_out STREQUAL "" OR NOT desktop_err STREQUAL "")
  fail("desktop-file-validate remarks:\n${desktop_out}${desktop_err}")
endif()
run(appstream ${APPSTREAMCLI} validate --no-net --strict ${PREFIX}/share/metainfo/com.vantrell.basic.metainfo.xml)
run(appstream_tree ${APPSTREAMCLI} validate-tree --no-net --strict ${PREFIX})
file(READ ${PREFIX}/share/metainfo/com.vantrell.basic.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<release version=\"${VERSION}\"")
  fail("the metainfo's release is not version ${VERSION}")
endif()

# The MIME type gives workbook files their name, and the entry opens that type.
run(mime ${UPDATE_MIME_DATABASE} ${PREFIX}/share/mime)
file(STRINGS ${PREFIX}/share/mime/globs2 globs REGEX "vantrell")
if(NOT globs STREQUAL "50:application/x-vantrellbas-document:*.cfb")
  fail("globs2 has [${globs}] for the workbook type")
endif()
file(READ ${PREFIX}/share/applications/vantrell-basic.desktop entry)
if(NOT entry MATCHES "\nExec=vantrell-basic %f\n" OR NOT entry MATCHES "\nMimeType=application/x-vantrellbas-document;\n")
  fail("the desktop entry does not open workbooks with vantrell-basic:\n${entry}")
endif()
if(NOT entry MATCHES "\nActions=Print;\n" OR NOT entry MATCHES "\n\\[Desktop Action Print\\]\nName=Print\nExec=vantrell-basic -p %f\n")
  fail("the desktop entry has no Print action running vantrell-basic -p:\n${entry}")
endif()

# The programs run from the prefix: the application answers its version without a display, and the
# companion prints a sample's statement as the sample says.
run(version ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
  ${PREFIX}/bin/vantrell-basic --version)
if(NOT version_out STREQUAL "vantrell-basic ${VERSION}\n")
  fail("vantrell-basic --version printed [${version_out}]")
endif()
run(statement ${PREFIX}/bin/vantrell-report statement ${SAMPLES}/sample-1.cfb)
file(READ ${SAMPLES}/sample-1.statement.csv expected_statement)
if(NOT statement_out STREQUAL expected_statement)
  fail("the installed vantrell-report printed another statement than sample-1.statement.csv")
endif()

# The manual pages carry the version and describe every command the companion has.
find_program(gzip gzip REQUIRED)
foreach(page vantrell-basic vantrell-report)
  run(manual ${gzip} -dc ${PREFIX}/share/man/man1/${page}.1.gz)
  if(NOT manual_out MATCHES "^\\.TH [A-Z-]+ 1 \"\" \"Vantrell Basic ${VERSION}\"")
    fail("the manual page of ${page} does not start with its title and version ${VERSION}")
  endif()
endforeach()
set(report_page "${manual_out}")
run(basic_manual ${gzip} -dc ${PREFIX}/share/man/man1/vantrell-basic.1.gz)
foreach(switch "\\-p" "\\-\\-print\\-to")
  string(FIND "${basic_manual_out}" "${switch}" at)
  if(at EQUAL -1)
    fail("the manual page of vantrell-basic does not describe ${switch}")
  endif()
endforeach()
execute_process(COMMAND ${PREFIX}/bin/vantrell-report ERROR_VARIABLE usage OUTPUT_QUIET RESULT_VARIABLE status)
string(REGEX MATCHALL "usage: vantrell-report [a-z][a-z-]*" commands "${usage}")
if(NOT status EQUAL 2 OR commands STREQUAL "")
  fail("vantrell-report without a command ended with ${status}:\n${usage}")
endif()
foreach(command ${commands})
  string(REPLACE "usage: vantrell-report " "" name "${command}")
  if(NOT report_page MATCHES "\n\\.B vantrell-report ${name}\n")
    fail("the manual page of vantrell-report does not describe its command ${name}")
  endif()
endforeach()
