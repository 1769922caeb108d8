#include <fennisk/vyn_texture.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include <fennisk/color_key.h>
#include <fennisk/set_request.h>
#include <lorquin/os/encoding.h>
#include <lorquin/os/input_file.h>
#include <lorquin/os/message.h>
#include <lorquin/os/path.h>
#include <quenmoor_host/request_answers.h>

#include "platform/image/image_decoder.h"
#include "src/cell_grid.h"
#include "src/image_size.h"
#include "src/messages.h"
#include "src/picture_header.h"
#include "src/texture_image.h"

namespace Fennisk {

namespace {

// No accepted image needs more: the largest picture, 32 bits a pixel, plus
// room for any header.
constexpr std::uint64_t kMaxImageFileBytes = static_cast<std::uint64_t>(kMaxDecodedPixels) * 4 + (1u << 20);

const char* FormatName(PictureFormat format) {
    switch (format) {
    case PictureFormat::Bmp: return "BMP";
    case PictureFormat::Png: return "PNG";
    case PictureFormat::Dds: return "DDS";
    case PictureFormat::Tga: return "TGA";
    }
    return "";
}

// The extension names one format and the content is another: the sizes were
// read from the wrong places, so that is what the author needs to hear.
void ReportOtherContent(const char* name, const PictureHeader& header) {
    Lorquin::TellOnStderrAbout(name, "the data is not a %s image", FormatName(header.format));
}

// Whether the header gives the sizes a texture is made for; says why not.
bool SizesRead(const char* name, std::string_view extension, const PictureHeader& header) {
    switch (header.verdict) {
    case HeaderVerdict::UnsupportedExtension:
        Lorquin::ShowMessage(std::string(extension).c_str(), kUnsupportedFormatCaption);
        return false;
    case HeaderVerdict::TooShort:
        Lorquin::TellOnStderrAbout(name, "too short for an image header");
        return false;
    case HeaderVerdict::TooLarge:
        if (!header.content_matches)
            ReportOtherContent(name, header);
        else
            Lorquin::TellOnStderrAbout(name, "larger than %d x %d pixels in all", kMaxDecodedSquare,
                                       kMaxDecodedSquare);
        return false;
    case HeaderVerdict::Accepted:
    case HeaderVerdict::OtherContent:
    case HeaderVerdict::MoreThanTheData: break;
    }
    return true;
}

// Whether the decoder may size its buffers from the header; says why not.
bool Decodable(const char* name, const PictureHeader& header, std::size_t size) {
    switch (header.verdict) {
    case HeaderVerdict::Accepted: return true;
    case HeaderVerdict::OtherContent: ReportOtherContent(name, header); return false;
    case HeaderVerdict::MoreThanTheData:
        Lorquin::TellOnStderrAbout(name, "the header claims %lld x %lld pixels, more than its %zu bytes hold",
                                   static_cast<long long>(header.width),
                                   static_cast<long long>(header.height), size);
        return false;
    case HeaderVerdict::UnsupportedExtension:
    case HeaderVerdict::TooShort:
    case HeaderVerdict::TooLarge: break;
    }
    return false;
}

// Why a picture that is a symbolic link to nothing is not read: the link is
// there, so "not found" alone would send the author looking for the wrong file.
constexpr char kLinkToNothing[] = "a link to a file that is not there";

bool IsLink(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_symlink(std::filesystem::symlink_status(path, error));
}

RenderDevice* Device() { return AskHost<REQUEST_DEVICE>(InstalledRequest()); }

// The quad corners in fan order: bottom left, top left, top right, bottom
// right.
void DrawQuad(float x0, float y0, float w, float h, const UvRect& uv, std::uint32_t colour) {
    RenderDevice* device = Device();
    if (device == nullptr) return;
    const QuadVertex vertices[4] = {
        {x0, y0 + h, 0.0f, 1.0f, colour, uv.left, uv.bottom},
        {x0, y0, 0.0f, 1.0f, colour, uv.left, uv.top},
        {x0 + w, y0, 0.0f, 1.0f, colour, uv.right, uv.top},
        {x0 + w, y0 + h, 0.0f, 1.0f, colour, uv.right, uv.bottom},
    };
    device->DrawTriangleFan(vertices, 4);
}

// Bytes counted against the memory budget for a texture of this size (the
// device's copy; a text surface's CPU copy counts as much again).
std::uint64_t TextureBytes(int texture_width, int texture_height) {
    return static_cast<std::uint64_t>(std::max(texture_width, 0)) *
           static_cast<std::uint64_t>(std::max(texture_height, 0)) * 4;
}

// What a loaded picture takes besides its pixels, whatever its size: the
// device's texture object and the renderer's smallest storage (30,000
// objects with a 1 x 1 picture each held 5.9 KB more apiece than without).
constexpr std::uint64_t kPictureObjectBytes = 6 * 1024;

}  // namespace

vynTexture::vynTexture(const vynTexture& other)
    : width(other.width), height(other.height), tex_width(other.tex_width), tex_height(other.tex_height) {}

vynTexture& vynTexture::operator=(const vynTexture& other) {
    if (this != &other) {
        width = other.width;
        height = other.height;
        tex_width = other.tex_width;
        tex_height = other.tex_height;
        ReleaseTexture();
    }
    return *this;
}

vynTexture::vynTexture(vynTexture&& other) noexcept = default;
vynTexture& vynTexture::operator=(vynTexture&& other) noexcept = default;
vynTexture::~vynTexture() = default;

std::uint64_t vynTexture::LargestImageFileBytes() { return kMaxImageFileBytes; }

bool vynTexture::LoadImageA(const char* file) {
    if (file == nullptr) return false;
    Lorquin::InputFile input;
    const std::string path = Lorquin::ResolveScriptPath(file);
    if (!input.Open(path)) {
        // The file name alone says "not found"; a file that is there but
        // cannot be read is named with the reason, in the caption.
        const char* reason = nullptr;
        if (!input.Missing())
            reason = input.OpenFailure().c_str();
        else if (IsLink(path))
            reason = kLinkToNothing;
        Lorquin::ShowMessage(file, reason);
        return false;
    }
    if (input.Size() > kMaxImageFileBytes) {
        Lorquin::TellOnStderrAbout(file, "too large for an image");
        return false;
    }
    std::string buffer(static_cast<std::size_t>(input.Size()), '\0');
    if (input.Read(buffer.data(), buffer.size()) != buffer.size()) {
        Lorquin::TellOnStderrAbout(file, "could not be read");
        return false;
    }
    LoadImageFromMemory(file, buffer.data(), buffer.size());
    return true;
}

bool vynTexture::LoadImageFromMemory(const char* name, const char* data, std::size_t size) {
    ReleaseTexture();
    const std::string_view extension = ImageExtension(name != nullptr ? name : "");
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    if (data == nullptr) size = 0;
    const PictureHeader header = ReadPictureHeader(extension, bytes, size);
    if (!SizesRead(name, extension, header)) return false;
    // Within the cap, so both sides fit an int.
    const TextureFit fit = FitTextureSize(static_cast<int>(header.width), static_cast<int>(header.height));
    width = fit.draw_width;
    height = fit.draw_height;
    tex_width = fit.tex_width;
    tex_height = fit.tex_height;

    // Refused before anything is decoded: the object goes on without its
    // picture, as after a picture that cannot be decoded.
    Lorquin::MemoryShare share;
    if (!share.Grow(TextureBytes(tex_width, tex_height) + kPictureObjectBytes)) {
        Lorquin::TellOnStderrAbout(name, "not loaded: %s", Lorquin::BudgetRefusalReason().c_str());
        return true;
    }

    // A picture that cannot be decoded leaves no texture; the load itself
    // still counts as done, and the object draws nothing.
    if (!Decodable(name, header, size)) return true;
    std::string why;
    std::optional<DecodedImage> image = DecodeImage(header, bytes, size, &why);
    if (!image) {
        Lorquin::TellOnStderrAbout(name, "the image cannot be decoded: %s", why.c_str());
        return true;
    }
    ApplyColorKey(*image, g_ColorKey);
    const std::vector<std::uint32_t> pixels =
        ComposeTexturePixels(*image, tex_width, tex_height, fit.resample);
    image.reset();  // only the texture's pixels from here on
    // Without a texture the object draws nothing, as after a picture that
    // cannot be decoded; the load still counts as done.
    RenderDevice* device = Device();
    if (device == nullptr) {
        Lorquin::TellOnStderrAbout(name, "not loaded: no drawing device");
        return true;
    }
    std::unique_ptr<DeviceTexture> created =
        device->CreateTexture(tex_width, tex_height, TEXTURE_FORMAT_A8R8G8B8);
    if (!created) {
        Lorquin::TellOnStderrAbout(name, "not loaded: the drawing device could not make a %d x %d texture",
                                   tex_width, tex_height);
        return true;
    }
    created->Upload(pixels.data(), tex_width);
    texture = std::move(created);
    texture_share_ = std::move(share);
    return true;
}

bool vynTexture::CreateTexture(unsigned w, unsigned h, TextureFormat format) {
    ReleaseTexture();
    width = static_cast<int>(std::min<unsigned>(w, INT32_MAX));
    height = static_cast<int>(std::min<unsigned>(h, INT32_MAX));
    tex_width = static_cast<int>(std::min<unsigned>(NextPowerOfTwo(w), kMaxTextureSide));
    tex_height = static_cast<int>(std::min<unsigned>(NextPowerOfTwo(h), kMaxTextureSide));
    RenderDevice* device = Device();
    if (device == nullptr) return false;
    Lorquin::MemoryShare share;
    if (!share.Grow(TextureBytes(tex_width, tex_height))) return false;
    texture = device->CreateTexture(tex_width, tex_height, format);
    if (texture) texture_share_ = std::move(share);
    return texture != nullptr;
}

void vynTexture::ReleaseTexture() {
    texture.reset();
    // The CPU copy is a megabyte per text surface: its memory is handed
    // back, not only its contents.
    std::vector<std::uint32_t>().swap(surface_);
    texture_share_.Reset();
    surface_share_.Reset();
}

void vynTexture::set() {
    if (RenderDevice* device = Device()) device->SetTexture(texture.get());
}

void vynTexture::DrawPoly(const Vector2& pos, std::uint32_t colour) {
    UvRect uv;
    if (!texture || !GetImageUV(width, height, tex_width, tex_height, uv)) return;
    set();
    DrawQuad(pos.x, pos.y, static_cast<float>(width), static_cast<float>(height), uv, colour);
}

void vynTexture::DrawPoly(const Vector2& pos, const Vector2& scale, int cell, std::uint32_t colour) {
    UvRect uv;
    if (!texture || !GetCellUV(width, height, tex_width, tex_height, cell, uv)) return;
    set();
    const int hw = width / 2;
    const int hh = height / 2;
    const float x0 = pos.x - static_cast<float>(hw) * scale.x + static_cast<float>(hw);
    const float y0 = pos.y - static_cast<float>(hh) * scale.y + static_cast<float>(hh);
    DrawQuad(x0, y0, static_cast<float>(width) * scale.x, static_cast<float>(height) * scale.y, uv, colour);
}

bool vynTexture::LockSurface(SurfacePixels& surface) {
    if (!texture) return false;
    const int w = texture->Width();
    const int h = texture->Height();
    if (surface_.size() != static_cast<std::size_t>(w) * h) {
        surface_share_.Reset();
        if (!surface_share_.Grow(TextureBytes(w, h))) {
            std::vector<std::uint32_t>().swap(surface_);
            return false;
        }
        surface_.assign(static_cast<std::size_t>(w) * h, 0u);
    }
    surface = SurfacePixels{surface_.data(), w, h, w};
    return true;
}

void vynTexture::UnlockSurface() {
    if (texture && !surface_.empty()) texture->Upload(surface_.data(), texture->Width());
}

}  // namespace Fennisk
