# What Brenlow.exe needs beside it on Windows, put into the build's bin/ folder where the
# program and every test program are built: Qt's DLLs, the windows platform plugin, the
# style plugin and mingw-w64's runtime DLLs; and the program's icon and version
# information as a resource. The installer (windows-installer) packs the same folder.
set(BRENLOW_RUNTIME_DIR ${CMAKE_BINARY_DIR}/bin)

# Paths compiled into the tests (fixtures, tools) name files of the build machine. Built
# on Linux and run under wine, a Windows program reaches them through drive Z:, which
# wine maps to the root; "/work/..." alone would mean the current drive's root.
if(CMAKE_CROSSCOMPILING)
  set(BRENLOW_HOST_ROOT "Z:")
endif()

# Qt's own DLLs and plugins, from the Qt the build found.
get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT qt_core_dll)
  get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION)
endif()
get_filename_component(qt_bin_dir ${qt_core_dll} DIRECTORY)
get_filename_component(qt_prefix ${qt_bin_dir} DIRECTORY)
set(qt_plugin_dir ${qt_prefix}/plugins)

# The runtime of mingw-w64's GCC (posix threads), wherever this compiler keeps it.
set(BRENLOW_MINGW_DLLS)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    find_file(path_${dll} ${dll} PATHS /usr/x86_64-w64-mingw32/lib NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    set(path ${path_${dll}})
  endif()
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "mingw-w64's ${dll} not found")
  endif()
  list(APPEND BRENLOW_MINGW_DLLS ${path})
endforeach()

set(BRENLOW_QT_DLLS)
foreach(module Core Gui Widgets Network)
  list(APPEND BRENLOW_QT_DLLS ${qt_bin_dir}/Qt6${module}.dll)
endforeach()
set(BRENLOW_QT_PLATFORM_PLUGIN ${qt_plugin_dir}/platforms/qwindows.dll)
set(BRENLOW_QT_STYLE_PLUGIN ${qt_plugin_dir}/styles/qwindowsvistastyle.dll)

# Copied at every build, so that a rebuilt Qt reaches the program. The tests also need
# Qt's test library.
add_custom_target(brenlow_windows_runtime ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BRENLOW_RUNTIME_DIR}/platforms ${BRENLOW_RUNTIME_DIR}/styles
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${BRENLOW_QT_DLLS} ${qt_bin_dir}/Qt6Test.dll
          ${BRENLOW_MINGW_DLLS} ${BRENLOW_RUNTIME_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${BRENLOW_QT_PLATFORM_PLUGIN} ${BRENLOW_RUNTIME_DIR}/platforms
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${BRENLOW_QT_STYLE_PLUGIN} ${BRENLOW_RUNTIME_DIR}/styles
  COMMENT "Copying Qt's and mingw-w64's DLLs beside the program"
  VERBATIM)

# The icon and version information (data/windows/Brenlow.rc.in), built into Brenlow.exe.
set(BRENLOW_ICO ${PROJECT_SOURCE_DIR}/data/icons/org.brenlow.Indexer.ico)
configure_file(${PROJECT_SOURCE_DIR}/data/windows/Brenlow.rc.in ${CMAKE_BINARY_DIR}/Brenlow.rc @ONLY)
set(BRENLOW_WINDOWS_RESOURCE ${CMAKE_BINARY_DIR}/Brenlow.rc)
