/*
 * Finds the version by walking from the key, in upper or lower case, to the next colon and then to
 * the next pair of quotes.
 */
#include "menus/VersionCheck.h"

#include <algorithm>
#include <cmath>

namespace brimlet {

std::optional<QString> ParseVersionReply(QStringView reply)
{
    constexpr QStringView key = u"\"version\"";
    const auto upper = [](QChar c) { return c.toUpper(); };
    const auto found = std::ranges::search(reply, key, {}, upper, upper);
    if (found.empty())
        return std::nullopt;

    // A failed step hands −1 down the chain, so the one test of close covers a missing colon or
    // quote. From "Version": " 1.2 " the result is 1.2.
    const qsizetype colon = reply.indexOf(u':', found.end() - reply.begin());
    const qsizetype open = colon < 0 ? -1 : reply.indexOf(u'"', colon + 1);
    const qsizetype close = open < 0 ? -1 : reply.indexOf(u'"', open + 1);
    if (close < 0)
        return std::nullopt;

    const QStringView version = reply.sliced(open + 1, close - open - 1).trimmed();
    if (version.isEmpty())
        return std::nullopt;
    return version.toString();
}

Seconds VersionCheckTimeout(float seconds)
{
    return Seconds(std::max(0.0F, std::nearbyint(seconds)));
}

} // namespace brimlet
