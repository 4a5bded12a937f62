/*
 * Table-driven checks of the attribute scan and of the values parse accepts. The first table feeds
 * rootAttribute directly and compares raw strings. The second goes through parse and compares the
 * stored pivot, the stored scale and the number of warnings, so a refused value must both stay
 * unset and be reported. The SVG text is streamed into each expectation to identify a failing row.
 */
#include "svg_metadata.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

struct AttributeCase {
    const char* svg;
    const char* name;
    // Unset when the lookup should find nothing, which differs from finding an empty value.
    std::optional<std::string> expected;
};

// Adds nothing but the parameter type; TEST_P and the instantiation refer to the suite by this
// name.
class RootAttribute : public testing::TestWithParam<AttributeCase> {};

TEST_P(RootAttribute, isReadFromTheRootElementOnly) {
    const AttributeCase& c = GetParam();
    EXPECT_EQ(SvgMetadata::rootAttribute(c.svg, c.name), c.expected) << c.svg;
}

// The rows cover both quote styles, spaces around '=' and line breaks between attributes. The rect
// row finds nothing because the scan stops at the first unquoted '>' of the svg tag, and the
// svgfoo row must move on to the real svg tag.
INSTANTIATE_TEST_SUITE_P(
    Cases, RootAttribute,
    testing::Values(
        AttributeCase{R"(<svg width="10" data-pivot="0.5 0.1">)", "data-pivot", "0.5 0.1"},
        AttributeCase{R"(<svg data-pivot='0 1'>)", "data-pivot", "0 1"},
        AttributeCase{R"(<svg data-pivot = "0 1" >)", "data-pivot", "0 1"},
        AttributeCase{"<svg\n  data-scale=\"0.5\"\n>", "data-scale", "0.5"},
        // A longer name that merely starts with the one asked for is a different attribute.
        AttributeCase{R"(<svg data-pivot-x="1" data-pivot="0 0">)", "data-pivot", "0 0"},
        AttributeCase{R"(<svg xdata-pivot="1">)", "data-pivot", std::nullopt},
        // A '>' inside a quoted value does not end the tag.
        AttributeCase{R"(<svg title="a>b" data-scale="2">)", "data-scale", "2"},
        // Attributes of child elements and of the XML prolog do not count.
        AttributeCase{R"(<?xml version="1.0"?><svg width="1"><rect data-pivot="1 1"/></svg>)",
                      "data-pivot", std::nullopt},
        AttributeCase{R"(<svgfoo data-scale="3"><svg data-scale="4">)", "data-scale", "4"},
        AttributeCase{"no svg here", "data-scale", std::nullopt}));

struct ValueCase {
    const char* svg;
    std::optional<std::array<double, 2>> pivot;
    std::optional<double> scale;
    // Separates an absent attribute, which gives 0, from a refused one, which gives 1 while the
    // field looks equally unset.
    std::size_t warnings;
};

class MetadataValues : public testing::TestWithParam<ValueCase> {};

TEST_P(MetadataValues, acceptsOnlyUsableValuesAndWarnsAboutTheRest) {
    const ValueCase& c = GetParam();
    const SvgMetadata meta = SvgMetadata::parse(c.svg);
    EXPECT_EQ(meta.pivot(), c.pivot) << c.svg;
    EXPECT_EQ(meta.scale(), c.scale) << c.svg;
    EXPECT_EQ(meta.warnings().size(), c.warnings) << c.svg;
}

// One number fails the second read, and three leave text behind. The pivot "1.5 0" parses but lies
// outside 0..1, and a scale of 0 sits on the excluded lower bound.
INSTANTIATE_TEST_SUITE_P(
    Cases, MetadataValues,
    testing::Values(ValueCase{R"(<svg width="1">)", std::nullopt, std::nullopt, 0},
                    ValueCase{R"(<svg data-pivot="0.25 1" data-scale="0.5">)",
                              std::array<double, 2>{0.25, 1.0}, 0.5, 0},
                    ValueCase{R"(<svg data-pivot="0.5">)", std::nullopt, std::nullopt, 1},
                    ValueCase{R"(<svg data-pivot="0.5 0.5 0.5">)", std::nullopt, std::nullopt, 1},
                    ValueCase{R"(<svg data-pivot="1.5 0">)", std::nullopt, std::nullopt, 1},
                    ValueCase{R"(<svg data-pivot="a b">)", std::nullopt, std::nullopt, 1},
                    ValueCase{R"(<svg data-scale="0">)", std::nullopt, std::nullopt, 1},
                    ValueCase{R"(<svg data-scale="-2">)", std::nullopt, std::nullopt, 1},
                    ValueCase{R"(<svg data-scale="2x">)", std::nullopt, std::nullopt, 1}));

} // namespace
