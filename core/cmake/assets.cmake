# The embedded front end: the Vite build (rerun when a front-end source changes), packed
# with the catalog and manual-test folders into one Brotli blob that an assembler file
# includes with .incbin, beside a generated path index. Nothing is read from ui/ at run time.
enable_language(ASM)
find_program(NODE node REQUIRED)
pkg_check_modules(BROTLIDEC REQUIRED IMPORTED_TARGET libbrotlidec)

set(UI_DIR ${REPO_ROOT}/ui)
set(ASSET_TOOLS ${REPO_ROOT}/tools/assets)
set(ASSET_OUT ${CMAKE_CURRENT_BINARY_DIR}/assets)
set(UI_DIST ${ASSET_OUT}/ui-dist)
set(UI_STAMP ${ASSET_OUT}/ui-dist.stamp)
set(ASSET_BLOB ${ASSET_OUT}/kestrova_assets.bin)
set(ASSET_INDEX ${ASSET_OUT}/asset_index.cpp)
file(MAKE_DIRECTORY ${ASSET_OUT})

add_custom_command(
  OUTPUT ${UI_STAMP}
  COMMAND ${NODE} ${ASSET_TOOLS}/build_ui.mjs ${UI_DIR} ${UI_DIST} ${UI_STAMP} ${UI_STAMP}.d
  DEPENDS ${ASSET_TOOLS}/build_ui.mjs ${ASSET_TOOLS}/depfile.mjs
  DEPFILE ${UI_STAMP}.d
  COMMENT "Building the front end"
  VERBATIM)

add_custom_command(
  OUTPUT ${ASSET_INDEX} ${ASSET_BLOB}
  COMMAND ${NODE} ${ASSET_TOOLS}/embed_assets.mjs ${ASSET_BLOB} ${ASSET_INDEX} ${ASSET_INDEX}.d
          ${UI_DIST}= ${UI_DIR}/catalog-data=/catalog ${UI_DIR}/manual-test=/manual-test
  DEPENDS ${UI_STAMP} ${ASSET_TOOLS}/embed_assets.mjs ${ASSET_TOOLS}/depfile.mjs
  DEPFILE ${ASSET_INDEX}.d
  COMMENT "Packing the embedded assets"
  VERBATIM)

file(CONFIGURE OUTPUT ${ASSET_OUT}/assets_blob.S CONTENT [[
    .section .rodata.kestrova_assets,"a",@progbits
    .global kestrova_asset_blob
    .type kestrova_asset_blob, @object
    .balign 16
kestrova_asset_blob:
    .incbin "@ASSET_BLOB@"
    .global kestrova_asset_blob_end
kestrova_asset_blob_end:
    .size kestrova_asset_blob, . - kestrova_asset_blob
    .section .note.GNU-stack,"",@progbits
]] @ONLY)
set_source_files_properties(${ASSET_OUT}/assets_blob.S PROPERTIES OBJECT_DEPENDS ${ASSET_BLOB})

add_library(kestrova_assets STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/assets.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/asset_serving.cpp
  ${ASSET_INDEX}
  ${ASSET_OUT}/assets_blob.S)
target_include_directories(kestrova_assets PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_compile_options(kestrova_assets PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra>)
target_link_libraries(kestrova_assets PRIVATE PkgConfig::BROTLIDEC)
