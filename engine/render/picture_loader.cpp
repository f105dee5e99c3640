/*
 * Turns a PNG or JPEG, from memory or from a file, into RGBA pixels within the given limits.
 * LoadPicture reads the file and passes its bytes to DecodePicture, which picks a decoder by the
 * leading bytes. Each decoder checks the header's size before allocating pixels, then Finish
 * scales the result down if a maximum side is set. Refusals travel back as values carrying an
 * error kind and a reason. libjpeg's errors are the exception: they jump to the setjmp in ReadJpeg
 * and become a refusal there.
 */
#include "engine/render/picture_loader.h"

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

namespace engine {
namespace {

// A progressive JPEG may carry any number of scans, each a full pass over the picture; real
// pictures have a dozen or so.
constexpr int kMaxJpegScans = 256;

PictureLoad Refused(PictureError error, std::string reason) { return {{}, error, std::move(reason)}; }

std::string SizeText(uint64_t width, uint64_t height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// The header's size checked before any pixel is decoded.
std::optional<PictureLoad> CheckHeaderSize(uint64_t width, uint64_t height, const PictureLimits& limits) {
    if (width == 0 || height == 0) return Refused(PictureError::Malformed, "the header gives an empty picture");
    const auto side = static_cast<uint64_t>(limits.maxHeaderSide);
    // Both sides come from 32-bit header fields, so their product fits in 64 bits and the pixel
    // count cannot wrap.
    if (width > side || height > side || width * height > limits.maxHeaderPixels)
        return Refused(PictureError::TooLarge, "a picture of " + SizeText(width, height) + " pixels is too large");
    return std::nullopt;
}

// A maxSide of zero or less keeps the decoded size. For a JPEG this completes the scaling that
// JpegReduction began.
PictureLoad Finish(PixelImage image, const PictureLimits& limits) {
    PictureLoad load;
    load.image = limits.maxSide > 0 ? FitWithin(image, limits.maxSide) : std::move(image);
    return load;
}

uint32_t Be32(std::span<const uint8_t> bytes, size_t at) {
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
           uint32_t{bytes[at + 3]};
}

// The 24-byte test keeps both Be32 reads inside the data. If the first chunk is not IHDR, this
// early check is passed over and the one on libpng's own figures decides.
PictureLoad DecodePngBytes(std::span<const uint8_t> bytes, const PictureLimits& limits) {
    // The size is read from the first chunk before libpng sees the file.
    if (bytes.size() >= 24 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0)
        if (auto refused = CheckHeaderSize(Be32(bytes, 16), Be32(bytes, 20), limits)) return *refused;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return Refused(PictureError::Malformed, std::string("not a readable PNG: ") + png.message);
    // Once the header read has succeeded, png owns memory until the read finishes or
    // png_image_free is called, so this early return must free it.
    if (auto refused = CheckHeaderSize(png.width, png.height, limits)) {
        png_image_free(&png);
        return *refused;
    }
    // Asking for RGBA makes libpng convert grey, palette and 16-bit files. The format must be set
    // before PNG_IMAGE_SIZE, which depends on it.
    png.format = PNG_FORMAT_RGBA;
    PixelImage image{static_cast<int>(png.width), static_cast<int>(png.height), 4, {}};
    image.pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        std::string reason = std::string("cannot decode the PNG: ") + png.message;
        png_image_free(&png);
        return Refused(PictureError::Malformed, std::move(reason));
    }
    return Finish(std::move(image), limits);
}

// manager must stay first, because the handlers cast libjpeg's pointer to it back to JpegErrors.
// The struct lives in ReadJpeg's frame, so message is still readable after the jump.
struct JpegErrors {
    jpeg_error_mgr manager;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// The text is formatted before the jump, while info still holds the error code and its parameters;
// the landing point destroys the decoder.
[[noreturn]] void JpegFail(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings are quiet; a file cut short, or whose picture data ends early, is refused rather than
// shown half grey.
void JpegMessage(j_common_ptr info, int level) {
    // A negative level marks a warning, other levels are trace output. The two codes mean that the
    // data ran out and that a marker came before the picture data was complete.
    const int code = info->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) JpegFail(info);
}

// libjpeg calls this repeatedly while it works, also while it takes in the scans of a progressive
// file, so the limit stops a long decode midway. Scan 256 passes and scan 257 jumps. No libjpeg
// error code is set here, so the message is written directly.
void JpegProgress(j_common_ptr info) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > kMaxJpegScans) {
        auto* errors = reinterpret_cast<JpegErrors*>(info->err);
        std::snprintf(errors->message, sizeof errors->message, "more than %d scans", kMaxJpegScans);
        std::longjmp(errors->jump, 1);
    }
}

// The largest libjpeg reduction (1/2, 1/4, 1/8) that still leaves the longest side at least
// maxSide, so a big photo is not decoded at full size only to be scaled down.
unsigned JpegReduction(unsigned width, unsigned height, int maxSide) {
    // For 4000x3000 and maxSide 900, halving to 2000 and then 1000 keeps the longest side large
    // enough, but 500 would not, so the result is 4. FitWithin then takes 1000 down to 900.
    if (maxSide <= 0) return 1;
    const unsigned longest = std::max(width, height);
    unsigned denominator = 1;
    while (denominator < 8 && longest / (denominator * 2) >= static_cast<unsigned>(maxSide)) denominator *= 2;
    return denominator;
}

// Decodes into image, which lives in the caller's frame: nothing this frame owns changes between
// setjmp and a jump back from libjpeg's error handler. Returns the refusal, empty on success.
std::optional<PictureLoad> ReadJpeg(std::span<const uint8_t> bytes, const PictureLimits& limits, PixelImage& image) {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    // The error handlers and the jump target are set before the decoder is created, since creation
    // itself can fail. The zeroed info lets jpeg_destroy_decompress run even then.
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegFail;
    errors.manager.emit_message = JpegMessage;
    errors.progress.progress_monitor = JpegProgress;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return Refused(PictureError::Malformed, std::string("cannot decode the JPEG: ") + errors.message);
    }
    jpeg_create_decompress(&info);
    // This has to come after jpeg_create_decompress, which clears the struct apart from a few
    // fields such as err.
    info.progress = &errors.progress;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (auto refused = CheckHeaderSize(info.image_width, info.image_height, limits)) {
        jpeg_destroy_decompress(&info);
        return refused;
    }
    info.out_color_space = JCS_EXT_RGBA;
    info.scale_num = 1;
    // The reduction must be set before jpeg_start_decompress, which works out output_width and
    // output_height from it. The buffer is sized from those, not from the header's size.
    info.scale_denom = JpegReduction(info.image_width, info.image_height, limits.maxSide);
    jpeg_start_decompress(&info);
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    image.channels = 4;
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
    // jpeg_read_scanlines advances output_scanline, so each pass writes the next row.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.pixels.data() + static_cast<size_t>(info.output_scanline) * image.width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return std::nullopt;
}

PictureLoad DecodeJpegBytes(std::span<const uint8_t> bytes, const PictureLimits& limits) {
    PixelImage image;
    if (auto refused = ReadJpeg(bytes, limits, image)) return *refused;
    return Finish(std::move(image), limits);
}

// The length is compared first, so a span shorter than the prefix gives false without being read
// past its end.
bool StartsWith(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

} // namespace

// The content picks the decoder, and a file name plays no part.
PictureLoad DecodePicture(std::span<const uint8_t> bytes, const PictureLimits& limits) {
    if (bytes.size() > limits.maxBytes)
        return Refused(PictureError::TooLarge, "the file has " + std::to_string(bytes.size()) + " bytes, more than " +
                                                   std::to_string(limits.maxBytes));
    if (StartsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'})) return DecodePngBytes(bytes, limits);
    if (StartsWith(bytes, {0xFF, 0xD8, 0xFF})) return DecodeJpegBytes(bytes, limits);
    return Refused(PictureError::Malformed, "neither a PNG nor a JPEG picture");
}

PictureLoad LoadPicture(const std::filesystem::path& path, const PictureLimits& limits) {
    // O_NONBLOCK: opening a FIFO without a writer would otherwise wait for one.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return Refused(PictureError::Unreadable, std::string("cannot open it: ") + std::strerror(errno));
    struct stat info {};
    // The open descriptor is examined rather than the path, so the file that was checked is the
    // one that gets read.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return Refused(PictureError::Unreadable, "it is not a regular file");
    }
    if (static_cast<uint64_t>(info.st_size) > limits.maxBytes) {
        close(fd);
        return Refused(PictureError::TooLarge, "the file has " + std::to_string(info.st_size) + " bytes, more than " +
                                                   std::to_string(limits.maxBytes));
    }
    // One byte beyond the limit shows a file that grew since it was measured.
    std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size) + 1);
    size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = read(fd, bytes.data() + filled, bytes.size() - filled);
        // A read interrupted by a signal has transferred nothing and is simply tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            close(fd);
            return Refused(PictureError::Unreadable, std::string("cannot read it: ") + std::strerror(errno));
        }
        if (got == 0) break;
        filled += static_cast<size_t>(got);
        // A file measured at 100 bytes gets a buffer of 101, and an unchanged one ends with a byte
        // to spare. If the buffer fills, it doubles to 202, capped at maxBytes + 1. Filling that
        // last byte ends the loop, and DecodePicture then refuses the data as too large.
        if (filled == bytes.size() && filled <= limits.maxBytes) bytes.resize(std::min(limits.maxBytes + 1, bytes.size() * 2));
    }
    close(fd);
    // Drops the unused tail, so the decoder sees only bytes that were read.
    bytes.resize(filled);
    return DecodePicture(bytes, limits);
}

} // namespace engine
