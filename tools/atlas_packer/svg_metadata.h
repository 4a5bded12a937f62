// Per-sprite settings written as attributes on an SVG's root element, e.g.
//   <svg ... data-pivot="0.5 0.1" data-scale="0.5">
// Read with a plain text scan so artists can use any editor that keeps unknown attributes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SvgMetadata {
public:
    // Malformed values are reported in warnings() and left unset, so the atlas default applies.
    static SvgMetadata parse(std::string_view svgText);

    // Normalised, origin bottom-left.
    const std::optional<std::array<double, 2>>& pivot() const { return pivot_; }
    // Raster scale: 1 renders one SVG pixel as one atlas pixel (100 pixels per world unit).
    const std::optional<double>& scale() const { return scale_; }
    const std::vector<std::string>& warnings() const { return warnings_; }

    // The raw value of an attribute on the root <svg> element, if present.
    static std::optional<std::string> rootAttribute(std::string_view svgText,
                                                    std::string_view name);

private:
    void readPivot(const std::string& value);
    void readScale(const std::string& value);

    std::optional<std::array<double, 2>> pivot_;
    std::optional<double> scale_;
    std::vector<std::string> warnings_;
};
