/*
 * Splits the text at its dots and converts each part, giving up at the first that is no number.
 */
#include "menus/DottedVersion.h"

#include <QList>

#include <algorithm>

namespace brimlet {

std::optional<DottedVersion> DottedVersion::Parse(QStringView text)
{
    const QList<QStringView> parts = text.split(u'.');
    if (parts.size() < 2 || parts.size() > 4)
        return std::nullopt;

    std::vector<std::uint32_t> components;
    // In "1..2" the middle part is empty; all_of accepts an empty range, hence the separate test.
    for (const QStringView part : parts) {
        // toUInt() alone would let signs and surrounding spaces through.
        bool isNumber = !part.isEmpty() && std::ranges::all_of(part, [](QChar c) { return c >= u'0' && c <= u'9'; });
        // toUInt clears the flag on overflow, as for "4294967296".
        const uint value = isNumber ? part.toUInt(&isNumber) : 0;
        if (!isNumber)
            return std::nullopt;
        components.push_back(value);
    }
    return DottedVersion(std::move(components));
}

} // namespace brimlet
