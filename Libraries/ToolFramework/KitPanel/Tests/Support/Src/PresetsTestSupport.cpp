/*
 * Writes the files that presets refer to and opens the project they are used in. Pictures go
 * through libpng and libjpeg, while templates and effects files are built as plain strings that
 * WriteText stores unchanged. OpenProject makes its project and sequence current for as long as it
 * lives, so a test keeps one as a member.
 */
#include "PresetsTestSupport.h"

#include <png.h>
#include <jpeglib.h>

namespace presets_test {

void WritePNG(const fs::path& path, int width, int height, std::uint32_t argb) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        // Reorders ARGB into the byte order R, G, B, A that PNG_FORMAT_RGBA expects: 0xFF304080
        // becomes 30 40 80 FF.
        pixels[i + 0] = static_cast<std::uint8_t>(argb >> 16);
        pixels[i + 1] = static_cast<std::uint8_t>(argb >> 8);
        pixels[i + 2] = static_cast<std::uint8_t>(argb);
        pixels[i + 3] = static_cast<std::uint8_t>(argb >> 24);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 tells libpng that the rows are tightly packed, as the buffer above is.
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr));
}

void WriteJPEG(const fs::path& path, int width, int height) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    // The error manager must be set before jpeg_create_compress, which may already report through
    // it.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    // One mid-grey row is written again for each scanline, so no full picture is held in memory.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3, 128);
    while (info.next_scanline < info.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Text and colour are inserted without escaping, so a caller passes characters that are valid in
// XML as they stand.
std::string Template(const std::string& text, const std::string& color) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Title version=\"1\"><Text color=\"" + color + "\">" + text +
           "</Text></Title>\n";
}

// The bin comes first, so a reader has to get past its nested effect to reach the preset item.
std::string EffectsFile(const std::string& effectMatch, const std::string& presetMatch) {
    return "<?xml version=\"1.0\"?>\n<EffectsPresets version=\"1\">\n"
           "  <Bin name=\"Looks\"><Effect name=\"E\" matchName=\"" + effectMatch + "\"/></Bin>\n"
           "  <PresetItem name=\"P\"><FilterPreset name=\"P\" matchName=\"" + presetMatch +
           "\"><Param name=\"Amount\" value=\"0.5\"/></FilterPreset></PresetItem>\n"
           "</EffectsPresets>\n";
}

OpenProject::OpenProject(int width, int height, qelmediatypes::PixelAspectRatio par, bool videoSettings) {
    BE::ProjectDefaults defaults;
    defaults.width = width;
    defaults.height = height;
    defaults.pixelAspect = par;
    defaults.videoSettings = videoSettings;
    project = BE::ProjectFactory::CreateProject(u"Presets", defaults);
    Dravo::SetProject(project);
    // A project without video settings has no sequence to open.
    if (videoSettings) {
        sequence = project->CreateSequence(u"Sequence 1");
        Dravo::SetActiveSequence(sequence);
    }
}

OpenProject::~OpenProject() {
    // Undone in reverse: the sequence belongs to the project, so it stops being active before the
    // project is let go.
    Dravo::SetActiveSequence({});
    Dravo::SetProject({});
}

}  // namespace presets_test
