#pragma once
// Whether a packaged picture or sound file is whole, read before a decoder sees it. A file
// cut short or damaged is one rule whatever its kind: the caller stops start-up with one
// line naming the file and the damage. The decoders alone would not do: libpng writes lines
// of its own to stderr, image loaders guess another format for a file that is no PNG (and
// draw what they make of it), and a WAV cut in half loads as a shorter one.
#include <filesystem>
#include <string>
#include <string_view>

namespace Platform {

// What is wrong with the bytes of a PNG file (its chunks, their lengths and checksums, the
// image header first and the end chunk last); empty when it is whole.
std::string PngDamage(std::string_view bytes);
// What is wrong with the bytes of a RIFF WAVE file (the format chunk, a data chunk that
// holds every byte it announces); empty when it is whole.
std::string WavDamage(std::string_view bytes);
// The file's damage by its extension (.png, .wav; other kinds are not checked), or why it
// cannot be read; empty when it is whole.
std::string FileDamage(const std::filesystem::path& file);

}  // namespace Platform
