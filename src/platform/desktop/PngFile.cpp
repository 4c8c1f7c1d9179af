/*
 * Encodes a picture as PNG into memory through a custom SDL stream, then hands the finished bytes
 * to WriteRegularFile. The stream's callbacks share one Buffer, reached through the stream's user
 * pointer.
 */
#include "platform/desktop/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/services/RegularFile.h"

namespace {

// An SDL stream that grows a string: where the encoder writes the PNG.
struct Buffer {
    std::string bytes;
    size_t pos = 0;
};

Buffer& Of(SDL_RWops* rw) {
    return *static_cast<Buffer*>(rw->hidden.unknown.data1);
}

Sint64 BufferSize(SDL_RWops* rw) {
    return static_cast<Sint64>(Of(rw).bytes.size());
}

Sint64 BufferSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    Buffer& b = Of(rw);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(b.pos)
                                          : static_cast<Sint64>(b.bytes.size());
    // Only positions before the start are refused, with -1 from SDL_SetError. One past the end is
    // accepted, and the next write fills the gap with zeros.
    if (base + offset < 0) return SDL_SetError("seek before the start");
    b.pos = static_cast<size_t>(base + offset);
    return static_cast<Sint64>(b.pos);
}

size_t BufferRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

size_t BufferWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    Buffer& b = Of(rw);
    const size_t n = size * count;
    // Grows just for the part past the end, so writing after a seek back overwrites. With 10 bytes
    // held, 6 bytes at position 8 give 14.
    if (b.pos + n > b.bytes.size()) b.bytes.resize(b.pos + n);
    std::memcpy(b.bytes.data() + b.pos, data, n);
    b.pos += n;
    return count;
}

int BufferClose(SDL_RWops* rw) {
    // Frees the stream alone; the Buffer belongs to Encode's stack frame and is read after the
    // close.
    SDL_FreeRW(rw);
    return 0;
}

bool Encode(SDL_Surface* picture, std::string& out, std::string* error) {
    Buffer buffer;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        *error = SDL_GetError();
        return false;
    }
    rw->size = BufferSize;
    rw->seek = BufferSeek;
    rw->read = BufferRead;
    rw->write = BufferWrite;
    rw->close = BufferClose;
    rw->hidden.unknown.data1 = &buffer;
    // The 1 makes the encoder close the stream, so it must not be used or freed below.
    if (IMG_SavePNG_RW(picture, rw, 1) != 0) {
        *error = IMG_GetError();
        return false;
    }
    out = std::move(buffer.bytes);
    return true;
}

}  // namespace

bool SavePngFile(SDL_Surface* picture, const std::string& path, std::string* error) {
    std::string bytes, why;
    // The file is not touched unless encoding succeeded. Reasons are gathered in why because the
    // caller may pass a null error.
    if (!Encode(picture, bytes, &why) || !WriteRegularFile(path, bytes, &why)) {
        if (error) *error = why;
        return false;
    }
    return true;
}
