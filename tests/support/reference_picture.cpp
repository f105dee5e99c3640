/*
 * Loads a reference PNG through SDL_image, brings it to the byte order of the caller's picture and
 * gathers the differences into one result. With the update variable set to a non-empty value, the
 * same entry point writes the reference and returns before comparing, so a successful update
 * reports loaded and zero differences. Failures to read, write or match the size leave loaded
 * false and put the reason in problem; the counts then keep their defaults and mean nothing.
 */
#include "tests/support/reference_picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace test {
namespace {

bool WriteReference(const std::vector<uint8_t>& pixels, int width, int height, const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    // SDL takes a non-const pointer and the surface borrows these bytes without copying them, so
    // the copy must outlive the surface.
    std::vector<uint8_t> copy = pixels;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(copy.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return false;
    const bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace

std::string PictureDifference::Describe() const {
    return std::to_string(differingPixels) + " pixels differ, by up to " + std::to_string(largest) + ", the first at (" +
           std::to_string(firstX) + ", " + std::to_string(firstY) + ")";
}

PictureDifference CompareWithReference(const std::vector<uint8_t>& pixels, int width, int height,
                                       const std::filesystem::path& reference, int tolerance) {
    PictureDifference result;
    if (pixels.size() != static_cast<size_t>(width) * height * 4) {
        result.problem = "the picture has no pixels";
        return result;
    }
    if (const char* update = std::getenv("DRESSUP_UPDATE_REFERENCES"); update != nullptr && *update != 0) {
        if (!WriteReference(pixels, width, height, reference)) result.problem = "cannot write " + reference.string();
        result.loaded = result.problem.empty();
        return result;
    }
    SDL_Surface* loaded = IMG_Load(reference.string().c_str());
    if (loaded == nullptr) {
        result.problem = "cannot read " + reference.string();
        return result;
    }
    // After this the channels lie in memory as R, G, B, A whatever format the PNG decoded to,
    // which the byte-by-byte comparison below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr || rgba->w != width || rgba->h != height) {
        result.problem = reference.string() + " does not have the picture's size";
        if (rgba != nullptr) SDL_FreeSurface(rgba);
        return result;
    }
    result.loaded = true;
    for (int y = 0; y < height; ++y) {
        // SDL may pad its rows, so they are stepped by pitch; the caller's rows are packed at
        // width * 4 bytes.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        const uint8_t* mine = pixels.data() + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            int worst = 0;
            // A pixel counts by its worst channel, not the sum: channels off by 1, 0, 3 and 0 give
            // 3, which still passes a tolerance of 3.
            for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(row[x * 4 + c] - mine[x * 4 + c]));
            result.largest = std::max(result.largest, worst);
            // The counter is still 0 only at the first pixel beyond the tolerance, so the position
            // is stored once. The largest difference was updated before this test and so includes
            // differences within the tolerance.
            if (worst > tolerance && result.differingPixels++ == 0) {
                result.firstX = x;
                result.firstY = y;
            }
        }
    }
    SDL_FreeSurface(rgba);
    return result;
}

} // namespace test
