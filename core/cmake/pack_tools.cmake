# The catalog pack signing key and the tool that signs packs for testing.
# The default is the development key the tests use; a release build sets its own.
set(KESTROVA_PACK_KEY "kestrova-dev-pack-key-2026-test" CACHE STRING "Catalog pack signing key, 31 bytes")
string(LENGTH "${KESTROVA_PACK_KEY}" KESTROVA_PACK_KEY_LENGTH)
if(NOT KESTROVA_PACK_KEY_LENGTH EQUAL 31)
  message(FATAL_ERROR "KESTROVA_PACK_KEY must be 31 bytes")
endif()

# Handed as hexadecimal to the one file that verifies signatures, so no character needs quoting.
string(HEX "${KESTROVA_PACK_KEY}" KESTROVA_PACK_KEY_HEX)
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/src/pack/pack_signature.cpp
  PROPERTIES COMPILE_DEFINITIONS "KESTROVA_PACK_KEY_HEX=\"${KESTROVA_PACK_KEY_HEX}\"")
unset(KESTROVA_PACK_KEY_HEX)

# The signing tool has its own entry, so it stays out of the core library.
add_executable(kestrova-sign-pack ${CMAKE_CURRENT_SOURCE_DIR}/src/lib/main_sign_pack.cpp)
target_compile_options(kestrova-sign-pack PRIVATE -Wall -Wextra)
target_link_libraries(kestrova-sign-pack PRIVATE kestrova_core)
