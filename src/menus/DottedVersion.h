// A release number such as 1.4.2: two to four dotted components (major, minor, build, revision), ordered as releases
// follow one another.

#pragma once

#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>
#include <vector>

namespace brimlet {

class DottedVersion {
public:
    /// Nothing unless every component is plain decimal digits that fit in 32 bits.
    static std::optional<DottedVersion> Parse(QStringView text);

    /// Component by component from the left; a missing component is lower than any present one, so 1.2 < 1.2.0.
    friend auto operator<=>(const DottedVersion&, const DottedVersion&) = default;

private:
    explicit DottedVersion(std::vector<std::uint32_t> components) : _components(std::move(components)) {}

    std::vector<std::uint32_t> _components;
};

} // namespace brimlet
