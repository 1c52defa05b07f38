# cmake -DOUTPUT=header -DSOURCES=a;b;... -P write_schema_fingerprint.cmake
# Writes kSchemaFingerprint: the first 28 bits of a SHA-256 over the names and
# contents of the sources (never 0). The header is rewritten only when it changes.
list(SORT SOURCES)
set(digests "")
foreach(source IN LISTS SOURCES)
  get_filename_component(name ${source} NAME)
  file(SHA256 ${source} digest)
  string(APPEND digests "${name} ${digest}\n")
endforeach()
string(SHA256 combined "${digests}")
string(SUBSTRING ${combined} 0 7 head)
math(EXPR fingerprint "0x${head}" OUTPUT_FORMAT DECIMAL)
if(fingerprint EQUAL 0)
  set(fingerprint 1)
endif()
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "#pragma once
// Generated from the sources of the schema sequence; do not edit.
#include <cstdint>

namespace kestrova::database {

inline constexpr int64_t kSchemaFingerprint = @fingerprint@;

}  // namespace kestrova::database
" @ONLY)
