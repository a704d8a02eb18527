# How test programs become CTest tests, and how they are compiled.
#
# tg_add_gtest(<program> LABELS <label>... [TIMEOUT <seconds>] [SLOW] [PER_CASE])
#
# By default every case of the program is a test of its own: gtest_discover_tests lists the cases when
# the program is built, each case runs in a process of its own and can be chosen by name (-R). With
# TG_TEST_PER_PROGRAM (on by default in a sanitizer build) the program is one test that runs all its
# cases in one process: a sanitizer build starts a program slowly (the runtime maps its shadow memory,
# Qt loads its plugins under instrumentation), and starting it once per case cost five times the run of
# the cases themselves. A failing case is then named in the program's output, which
# `ctest --output-on-failure` shows. TIMEOUT applies to each case; a whole program gets 1800 s, and a
# SLOW one (a minute or more there) is started before the others. PER_CASE keeps a program's cases in
# processes of their own there too.
#
# LABELS are set by a script of their own that CTest reads after the discovered tests: a list given in
# gtest_discover_tests' PROPERTIES loses its separators on the way through the discovery script (only
# the first label stayed, and the others became properties of their own), and the escaping that would
# carry it through depends on the build tool. `ctest -L ui`, `ctest -LE ui` and `ctest -L xvfb` select
# by any of a program's labels.
#
# A test program reuses one of two precompiled headers, built by tests/CMakeLists.txt: tg_test_pch_qt
# (GoogleTest, the standard library, Qt Core, GUI and Widgets) when it is linked with the Qt test
# main (tg_qt_test_main), tg_test_pch_plain (GoogleTest and the standard library) when it is compiled
# without Qt at all. A program between the two (Qt, but not that main: its flags differ from both)
# is compiled without one. A header is used only when compiled with the same flags, and
# CMake's -Winvalid-pch with -Werror makes a mismatch fail the build instead of slowing it. Qt Test's
# headers stay out: they use macros that Qt Test defines differently in every folder.
include(GoogleTest)

set(tg_test_pch_plain_headers
  <gtest/gtest.h> <algorithm> <cmath> <functional> <memory> <optional> <string> <vector>)
set(tg_test_pch_qt_headers
  <QApplication> <QDir> <QFile> <QFileInfo> <QImage> <QLabel> <QPainter> <QPushButton> <QString>
  <QTemporaryDir> <QWidget>)

option(TG_TEST_PER_PROGRAM "One CTest test per test program instead of one per case" ${TG_SANITIZE})

# Sets <out> true when <target> is compiled with a Qt library's flags: when it links one, itself or
# through the public links of the libraries it links.
function(tg_compiles_with_qt target out)
  set(seen)
  get_target_property(queue ${target} LINK_LIBRARIES)
  while(queue)
    list(POP_FRONT queue library)
    if(library MATCHES "^Qt6::")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(TARGET ${library} AND NOT library IN_LIST seen)
      list(APPEND seen ${library})
      get_target_property(next ${library} INTERFACE_LINK_LIBRARIES)
      if(next)
        list(APPEND queue ${next})
      endif()
    endif()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

function(tg_add_gtest target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "SLOW;PER_CASE" "TIMEOUT" "LABELS")
  if(NOT arg_LABELS)
    message(FATAL_ERROR "tg_add_gtest(${target}): give the program's LABELS")
  endif()
  get_target_property(libraries ${target} LINK_LIBRARIES)
  tg_compiles_with_qt(${target} with_qt)
  if("tg_qt_test_main" IN_LIST libraries)
    target_precompile_headers(${target} REUSE_FROM tg_test_pch_qt)
  elseif(NOT with_qt)
    target_precompile_headers(${target} REUSE_FROM tg_test_pch_plain)
  endif()

  if(TG_TEST_PER_PROGRAM AND NOT arg_PER_CASE)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES LABELS "${arg_LABELS}" TIMEOUT 1800)
    if(arg_SLOW)
      # Started first, so that the longest programs do not run alone at the end of a first run
      # (CTest knows the times of the programs only from an earlier run).
      set_tests_properties(${target} PROPERTIES COST 1000)
    endif()
    return()
  endif()

  # Discovery runs each program at build time; on a loaded machine with a cold disk cache a program
  # linked with Qt can take longer than the default 5 s to list its cases, which fails the build.
  set(properties)
  if(arg_TIMEOUT)
    set(properties PROPERTIES TIMEOUT ${arg_TIMEOUT})
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_LIST ${target}_CASES ${properties})

  # The discovered cases are in ${target}_CASES when CTest reads this file (empty when the program was
  # not built: then only its placeholder test exists).
  set(labels_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_labels.cmake)
  file(WRITE ${labels_file}
    "if(${target}_CASES)\n"
    "  set_tests_properties(\${${target}_CASES} PROPERTIES LABELS [==[${arg_LABELS}]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_file})
endfunction()
