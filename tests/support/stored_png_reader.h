/*
 * Decodes a PNG held whole in memory in three passes: the chunk loop checks the chunks and joins
 * their IDAT data, the block loop unpacks that zlib stream into raw bytes, and the last loop
 * strips the filter byte from each row to leave the pixels. The first check that fails ends the
 * read with a message in `error`, which a successful read leaves as it was.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/image/rgb_image.h"

namespace platform_testing {

// Reads back the PNG files the engine writes (truecolour, 8 bits, stored deflate blocks, no row filters),
// checking every chunk's CRC and the zlib checksum on the way. Empty, with `error` set, for anything else.
inline std::optional<engine::RgbImage> ReadStoredPng(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t at = 0;
  // `at` is captured by reference, so the message names the chunk being read; once the chunk loop
  // is done it stays just past IEND, even for faults in the zlib data.
  const auto fail = [&](std::string why) -> std::optional<engine::RgbImage> {
    error = std::move(why) + " at byte " + std::to_string(at);
    return std::nullopt;
  };
  const auto u32 = [&](std::size_t i) {
    return std::uint32_t{file[i]} << 24 | std::uint32_t{file[i + 1]} << 16 | std::uint32_t{file[i + 2]} << 8 |
           std::uint32_t{file[i + 3]};
  };
  const auto crc = [&](std::size_t begin, std::size_t end) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = begin; i < end; ++i) {
      c ^= file[i];
      // 0u - (c & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial is
      // applied without a branch.
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
  };

  const std::vector<std::uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (file.size() < 8 || !std::equal(signature.begin(), signature.end(), file.begin())) return fail("no signature");
  at = 8;
  engine::RgbImage image;
  std::vector<std::uint8_t> zlib;
  bool ended = false;
  while (!ended) {
    // A chunk takes at least 12 bytes: 4 of length, 4 of type and 4 of CRC around its data.
    if (at + 12 > file.size()) return fail("truncated chunk");
    const std::uint32_t length = u32(at);
    const std::string type(file.begin() + static_cast<std::ptrdiff_t>(at + 4), file.begin() + static_cast<std::ptrdiff_t>(at + 8));
    if (at + 12 + length > file.size()) return fail("truncated " + type);
    if (crc(at + 4, at + 8 + length) != u32(at + 8 + length)) return fail("bad CRC of " + type);
    const std::size_t data = at + 8;
    if (type == "IHDR") {
      image.width = static_cast<int>(u32(data));
      image.height = static_cast<int>(u32(data + 4));
      if (file[data + 8] != 8 || file[data + 9] != 2 || file[data + 12] != 0) return fail("not 8-bit truecolour");
    } else if (type == "IDAT") {
      // Image data may be split over several IDAT chunks at any byte, so they are joined before
      // anything is unpacked.
      zlib.insert(zlib.end(), file.begin() + static_cast<std::ptrdiff_t>(data),
                  file.begin() + static_cast<std::ptrdiff_t>(data + length));
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + length;
  }

  // Two header bytes and four of checksum make 6 the least; 0x78 0x01 passes, as 30721 is 31 * 991
  // and the low nibble 8 means deflate.
  if (zlib.size() < 6 || (zlib[0] * 256 + zlib[1]) % 31 != 0 || (zlib[0] & 0x0F) != 8) return fail("bad zlib header");
  std::vector<std::uint8_t> raw;
  std::size_t z = 2;
  for (bool last = false; !last;) {
    if (z + 5 > zlib.size()) return fail("truncated deflate block");
    last = (zlib[z] & 1) != 0;
    if ((zlib[z] >> 1) != 0) return fail("not a stored block");
    const unsigned len = zlib[z + 1] | zlib[z + 2] << 8;
    const unsigned nlen = zlib[z + 3] | zlib[z + 4] << 8;
    // nlen is the ones' complement of len: a len of 5 needs 0xFFFA.
    if ((len ^ 0xFFFFu) != nlen || z + 5 + len > zlib.size()) return fail("bad stored block length");
    raw.insert(raw.end(), zlib.begin() + static_cast<std::ptrdiff_t>(z + 5),
               zlib.begin() + static_cast<std::ptrdiff_t>(z + 5 + len));
    z += 5 + len;
  }
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521u;
    b = (b + a) % 65521u;
  }
  if (z + 4 != zlib.size() || ((zlib[z] << 24 | zlib[z + 1] << 16 | zlib[z + 2] << 8 | zlib[z + 3]) != static_cast<int>((b << 16) | a))) {
    return fail("bad Adler-32");
  }

  const std::size_t row = static_cast<std::size_t>(image.width) * 3;
  // Each row has one filter byte before its pixels: a 2 by 2 image has rows of 6 bytes and needs
  // (6 + 1) * 2 = 14.
  if (raw.size() != (row + 1) * static_cast<std::size_t>(image.height)) return fail("wrong amount of image data");
  for (int y = 0; y < image.height; ++y) {
    const std::size_t start = static_cast<std::size_t>(y) * (row + 1);
    if (raw[start] != 0) return fail("row filter other than none");
    image.pixels.insert(image.pixels.end(), raw.begin() + static_cast<std::ptrdiff_t>(start + 1),
                        raw.begin() + static_cast<std::ptrdiff_t>(start + 1 + row));
  }
  return image;
}

}  // namespace platform_testing
