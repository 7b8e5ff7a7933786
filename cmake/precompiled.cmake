# Precompiled Qt headers: almost all of a translation unit's compile time goes to the Qt headers
# it includes, so each kind of target parses them once. The program's libraries precompile for
# themselves.
option(PERIODIX_PCH "Precompile the Qt and standard headers most files include" ON)

set(PERIODIX_PCH_CORE
  <algorithm> <chrono> <cstdint> <memory> <optional> <string> <utility> <vector>
  <QByteArray> <QDate> <QDir> <QFile> <QFileInfo> <QList> <QString> <QStringList>)
set(PERIODIX_PCH_WIDGETS ${PERIODIX_PCH_CORE}
  <QAccessible> <QApplication> <QKeyEvent> <QLabel> <QLineEdit> <QLocale> <QMessageBox>
  <QPushButton> <QStyle> <QTimer> <QWidget>)

# periodix_precompile(TARGET CORE|WIDGETS [TEST]): TEST adds Qt Test's headers.
function(periodix_precompile target kind)
  if(NOT PERIODIX_PCH)
    return()
  endif()
  set(headers ${PERIODIX_PCH_${kind}})
  if(ARGN STREQUAL "TEST")
    list(APPEND headers <QTest> <QSignalSpy> <QTemporaryDir>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# The test suites of one kind share the headers the first of them precompiled (Qt Test's headers
# depend on the folder the suite is built in, so they are precompiled there).
function(periodix_precompile_test target kind)
  get_property(first GLOBAL PROPERTY PERIODIX_PCH_TEST_${kind})
  if(first)
    periodix_precompile_like(${target} ${first})
  else()
    periodix_precompile(${target} ${kind} TEST)
    set_property(GLOBAL PROPERTY PERIODIX_PCH_TEST_${kind} ${target})
  endif()
endfunction()

function(periodix_precompile_like target other)
  if(PERIODIX_PCH)
    target_precompile_headers(${target} REUSE_FROM ${other})
  endif()
endfunction()
