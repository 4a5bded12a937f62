/*
 * Rasterizes the SVGs of a folder, packs them into one picture and writes that picture with its
 * manifest. build passes one vector of sprites through the stages: rasterizeAll fills in image,
 * size, pivot and ppu, pack adds the positions, and writeOutputs needs both. The manifest holds
 * copies of the records, so they must be complete before pack stores them. Doubtful input is
 * reported on stderr and the run goes on, while input that cannot be used throws and ends it.
 */
#include "atlas_builder.h"

#include "atlas_compositor.h"
#include "atlas_config.h"
#include "color_bleeder.h"
#include "png_file.h"
#include "skyline_packer.h"
#include "svg_metadata.h"
#include "svg_rasterizer.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot open");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void warn(const std::string& message) {
    std::cerr << "atlas_packer: warning: " << message << '\n';
}

} // namespace

AtlasBuilder::AtlasBuilder(fs::path atlasDir, fs::path outDir, AtlasOptions options)
    : atlasDir_(std::move(atlasDir)), outDir_(std::move(outDir)), options_(options) {
    // Reads the member because the parameter has been moved from. A path with a trailing slash,
    // such as "art/garden/", has an empty filename, so the next line takes the name from its
    // parent path, "garden".
    name_ = fs::path(atlasDir_).lexically_normal().filename().string();
    if (name_.empty()) name_ = atlasDir_.lexically_normal().parent_path().filename().string();
}

std::vector<fs::path> AtlasBuilder::svgFiles() const {
    if (!fs::is_directory(atlasDir_))
        throw std::runtime_error(atlasDir_.string() + ": is not a folder");
    std::vector<fs::path> files;
    // Subfolders are not entered, and the extension must match exactly, so "a.SVG" is passed over.
    for (const auto& entry : fs::directory_iterator(atlasDir_)) {
        if (entry.is_regular_file() && entry.path().extension() == ".svg")
            files.push_back(entry.path());
    }
    // Directory iteration has no defined order; sorting gives the later stages the same sequence
    // on every run.
    std::sort(files.begin(), files.end());
    if (files.empty()) throw std::runtime_error(atlasDir_.string() + ": holds no .svg files");
    return files;
}

std::vector<AtlasBuilder::Sprite>
AtlasBuilder::rasterizeAll(const std::vector<fs::path>& files) const {
    const AtlasConfig config = AtlasConfig::load(atlasDir_ / "atlas.json");
    for (const auto& w : config.warnings())
        warn(w);
    // Leaves room for the padding on both sides of the largest sprite: with the default options,
    // 4096 - 2 * 2 = 4092 pixels.
    const SvgRasterizer rasterizer(options_.maxSide - 2 * options_.padding);
    static const std::regex kSpriteName("[a-z0-9_]+");

    std::vector<Sprite> sprites;
    std::vector<std::string> names;
    for (const fs::path& file : files) {
        Sprite sprite;
        sprite.name = file.stem().string();
        if (!std::regex_match(sprite.name, kSpriteName))
            warn(file.string() + ": sprite names should be lower_snake_case");
        const SvgMetadata meta = SvgMetadata::parse(readText(file));
        for (const auto& w : meta.warnings())
            warn(file.string() + ": " + w);
        const SpriteSettings settings = config.settingsFor(sprite.name, meta);
        sprite.image = rasterizer.rasterize(file, settings.scale);
        if (!sprite.image.hasVisiblePixel())
            throw std::runtime_error(file.string() + ": renders fully transparent");
        // Enough passes to cover the extruded ring plus one for bilinear sampling.
        ColorBleeder::bleed(sprite.image, options_.padding + 2);
        sprite.record.w = sprite.image.width();
        sprite.record.h = sprite.image.height();
        sprite.record.pivot = settings.pivot;
        // Scaling ppu along with the pixels keeps the sprite's size in the world: at scale 0.5 it
        // has half the pixels and 50 instead of 100 per unit.
        sprite.record.ppu = options_.basePpu * settings.scale;
        // The name has to be copied before the next line moves the sprite away.
        names.push_back(sprite.name);
        sprites.push_back(std::move(sprite));
    }
    for (const auto& name : config.unmatched(names))
        warn("atlas.json names \"" + name + "\", which has no SVG");
    return sprites;
}

AtlasManifest AtlasBuilder::pack(std::vector<Sprite>& sprites) const {
    std::vector<PackSize> sizes;
    // Serves only the error message below; the sum is 64-bit so that many large sprites do not
    // overflow it.
    long long area = 0;
    for (const Sprite& s : sprites) {
        // Each slot includes the padding on both sides, so a 60x40 sprite with padding 2 asks for
        // 64x44.
        sizes.push_back({s.record.w + 2 * options_.padding, s.record.h + 2 * options_.padding});
        area += 1LL * sizes.back().w * sizes.back().h;
    }
    const auto packed = SkylinePacker::packSmallest(sizes, options_.maxSide);
    if (!packed) {
        throw std::runtime_error(atlasDir_.string() + ": sprites (" + std::to_string(area) +
                                 " px with padding) do not fit in " +
                                 std::to_string(options_.maxSide) + "x" +
                                 std::to_string(options_.maxSide) +
                                 "; lower data-scale of the big ones or split the atlas");
    }
    AtlasManifest manifest;
    manifest.atlas = name_;
    manifest.image = name_ + ".png";
    manifest.width = packed->width;
    manifest.height = packed->height;
    manifest.padding = options_.padding;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        // The packer places the padded slot, and the sprite's own pixels begin one padding further
        // in: a slot at x = 64 gives x = 66. Places are matched to sprites by index, so sizes and
        // sprites must keep the same order.
        sprites[i].record.x = packed->places[i].x + options_.padding;
        sprites[i].record.y = packed->places[i].y + options_.padding;
        manifest.sprites[sprites[i].name] = sprites[i].record;
    }
    return manifest;
}

void AtlasBuilder::writeOutputs(const AtlasManifest& manifest,
                                const std::vector<Sprite>& sprites) const {
    AtlasCompositor compositor(manifest.width, manifest.height, options_.padding);
    for (const Sprite& s : sprites)
        compositor.place(s.image, s.record.x, s.record.y);
    fs::create_directories(outDir_);
    const fs::path png = outDir_ / manifest.image;
    const fs::path json = outDir_ / (name_ + ".json");
    try {
        PngFile::write(png, compositor.image());
        manifest.write(json);
    } catch (...) {
        // Both files go, even if only the second write failed, so a picture never stays without
        // its manifest. The error_code overloads do not throw, which lets the original exception
        // carry on to the caller.
        std::error_code ignored;
        fs::remove(png, ignored);
        fs::remove(json, ignored);
        throw;
    }
}

AtlasManifest AtlasBuilder::build() {
    std::vector<Sprite> sprites = rasterizeAll(svgFiles());
    AtlasManifest manifest = pack(sprites);
    writeOutputs(manifest, sprites);
    return manifest;
}
