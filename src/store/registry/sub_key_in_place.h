#pragma once

#include "store/registry/reg_value.h"

#include <QByteArrayView>
#include <cstdint>
#include <string>
#include <vector>

namespace dvx {

// One value of a subkey as the hive stores it, its name folded and its text in UTF-8, read
// without making a QString of either: a long list of subkeys is read at the cost of its bytes.
struct ValueInPlace {
    std::string foldedName;
    RegValue::Type type = RegValue::Type::other;
    std::int32_t dword = 0;
    std::string text;
    // As RegValue::oversized.
    bool oversized = false;

    QByteArrayView utf8() const { return QByteArrayView(text.data(), qsizetype(text.size())); }
};

// One subkey with its values, as Hive::visitSubKeysInOrder gives it: the same object is filled
// again for each subkey, so its storage is reused and it lasts only for the visit.
struct SubKeyInPlace {
    // The key's own number in the hive, to read it again by (Hive::readSubKeyInPlace).
    std::int64_t id = 0;
    std::string name;
    // The first `count` values are the subkey's.
    std::vector<ValueInPlace> values;
    std::size_t count = 0;

    QByteArrayView nameUtf8() const { return QByteArrayView(name.data(), qsizetype(name.size())); }
    // The value of that folded name, or none.
    const ValueInPlace* value(std::string_view foldedName) const {
        for (std::size_t at = 0; at < count; ++at) {
            if (values[at].foldedName == foldedName)
                return &values[at];
        }
        return nullptr;
    }
};

} // namespace dvx
