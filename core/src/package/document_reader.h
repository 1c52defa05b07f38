#pragma once
// Reads the JSON documents of an imported archive into described records. Only members
// of an optional type may be left out, and only from the object form. Faults are
// reported in the order the text meets them, each with " at line L column C".
#include <string_view>

#include "base/result.h"
#include "json/value.h"
#include "library/record_reader.h"

namespace kestrova::package {

// Documents nest at most this many levels deep.
inline constexpr int kMaxDocumentDepth = 127;

class DocumentReader {
public:
    static Result<DocumentReader> parse(std::string_view text);

    template <class T>
    Result<T> read() const {
        return records_.read<T>(root_);
    }

private:
    DocumentReader(json::Value root, std::string_view text)
        : root_(std::move(root)), records_(text, library::LeftOut::OptionalTypes) {}

    json::Value root_;
    library::RecordReader records_;
};

}  // namespace kestrova::package
