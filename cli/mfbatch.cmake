# mfbatch: whole trees and archives converted in one run, with a gallery.
# It converts through the single programs' libraries, in worker processes.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBARCHIVE REQUIRED IMPORTED_TARGET libarchive)
# Each file's SHA-256 in the report.
pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
find_package(nlohmann_json 3 REQUIRED)

add_library(gemkit_mfbatch STATIC
  ${CMAKE_CURRENT_LIST_DIR}/mfbatch/archive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfbatch/catalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfbatch/convert.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfbatch/entry_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfbatch/entry_spool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfbatch/gallery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfbatch/mfbatch_options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfbatch/job_runner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfbatch/pool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfbatch/previous_report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfbatch/progress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfbatch/report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfbatch/report_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfbatch/report_split.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfbatch/run_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfbatch/safe_name.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfbatch/scratch_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfbatch/thread_team.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mfbatch/scan.cpp)
target_include_directories(gemkit_mfbatch PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(gemkit_mfbatch PUBLIC
  gemkit_mfplay gemkit_mflist gemkit_mf2src gemkit_rscview gemkit_formats
  PkgConfig::LIBARCHIVE PkgConfig::NETTLE nlohmann_json::nlohmann_json)

add_executable(mfbatch ${CMAKE_CURRENT_LIST_DIR}/mfbatch/main.cpp)
target_link_libraries(mfbatch PRIVATE gemkit_mfbatch)
set_target_properties(mfbatch PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/cli")
gemkit_manual(mfbatch PROGRAM mfbatch)
