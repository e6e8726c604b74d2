// FLC encoder: the header, full frames as byte runs, later frames as word-oriented line deltas.
#include "tools/flicgen/flic_writer.h"

#include <algorithm>

namespace tovik::flicgen {
namespace {

void Put16(std::string& out, int v) {
  out += char(v & 0xFF);
  out += char((v >> 8) & 0xFF);
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, int(v & 0xFFFF));
  Put16(out, int(v >> 16));
}
void Set32(std::string& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = char((v >> (8 * i)) & 0xFF);
}

// A chunk: size (filled in at the end), type, data.
std::string Chunk(int type, const std::string& data) {
  std::string c;
  Put32(c, uint32_t(data.size() + 6));
  Put16(c, type);
  return c + data;
}

// COLOR_256 packets for the entries that differ from before (all of them when before is null).
std::string ColorData(const FlicFrame& now, const FlicFrame* before) {
  std::string packets;
  int count = 0, index = 0, last_end = 0;
  while (index < 256) {
    if (before && now.palette[index] == before->palette[index]) { ++index; continue; }
    int end = index;
    while (end < 256 && !(before && now.palette[end] == before->palette[end])) ++end;
    packets += char(index - last_end);
    packets += char((end - index) & 0xFF);  // 0 stands for 256
    for (int i = index; i < end; ++i)
      for (uint8_t c : now.palette[i]) packets += char(c);
    ++count;
    last_end = index = end;
  }
  if (count == 0) return {};
  std::string data;
  Put16(data, count);
  return data + packets;
}

// One row as byte runs: repeats of 3 or more, literals between them, at most 127 a packet.
void ByteRunRow(std::string& out, const uint8_t* row, int width) {
  std::string packets;
  int count = 0;
  for (int x = 0; x < width;) {
    int run = 1;
    while (x + run < width && run < 127 && row[x + run] == row[x]) ++run;
    if (run >= 3 || x + run == width) {
      packets += char(run);
      packets += char(row[x]);
      x += run;
    } else {
      int lit = 0;
      while (x + lit < width && lit < 127) {
        int r = 1;
        while (x + lit + r < width && r < 3 && row[x + lit + r] == row[x + lit]) ++r;
        if (r >= 3) break;
        ++lit;
      }
      packets += char(-lit);
      packets.append(reinterpret_cast<const char*>(row + x), size_t(lit));
      x += lit;
    }
    ++count;
  }
  out += char(std::min(count, 255));
  out += packets;
}

std::string ByteRunData(const FlicFrame& f, int width, int height) {
  std::string data;
  for (int y = 0; y < height; ++y) ByteRunRow(data, f.pixels.data() + size_t(y) * width, width);
  if (data.size() & 1) data += '\0';
  return data;
}

// The packets of one changed row: literal words, skips of at most 255 pixels.
std::string DeltaRowPackets(const uint8_t* now, const uint8_t* before, int words, int& count) {
  std::string packets;
  count = 0;
  int w = 0, x = 0;  // x: the pixel after the last packet
  while (w < words) {
    if (now[2 * w] == before[2 * w] && now[2 * w + 1] == before[2 * w + 1]) { ++w; continue; }
    // Bridge a gap too long for one skip byte with unchanged words sent as they are.
    while (2 * w - x > 254) w -= 1;
    int n = 1;  // the changed word, or the unchanged one that bridges a long gap
    while (w + n < words && n < 127) {
      const int k = w + n;
      const bool same = now[2 * k] == before[2 * k] && now[2 * k + 1] == before[2 * k + 1];
      const bool next_same = k + 1 >= words || (now[2 * k + 2] == before[2 * k + 2] && now[2 * k + 3] == before[2 * k + 3]);
      if (same && next_same) break;
      ++n;
    }
    packets += char(2 * w - x);
    packets += char(n);
    packets.append(reinterpret_cast<const char*>(now + 2 * w), size_t(2 * n));
    ++count;
    w += n;
    x = 2 * w;
  }
  return packets;
}

std::string DeltaData(const FlicFrame& now, const FlicFrame& before, int width, int height) {
  std::string lines;
  int counted = 0, skipped = 0;
  const int words = width / 2;
  for (int y = 0; y < height; ++y) {
    const uint8_t* a = now.pixels.data() + size_t(y) * width;
    const uint8_t* b = before.pixels.data() + size_t(y) * width;
    if (std::equal(a, a + width, b)) { ++skipped; continue; }
    if (skipped) Put16(lines, -skipped);
    skipped = 0;
    if ((width & 1) && a[width - 1] != b[width - 1]) Put16(lines, 0x8000 | a[width - 1]);
    int packets = 0;
    const std::string row = DeltaRowPackets(a, b, words, packets);
    Put16(lines, packets);
    lines += row;
    ++counted;
  }
  if (counted == 0) return {};
  std::string data;
  Put16(data, counted);
  data += lines;
  if (data.size() & 1) data += '\0';
  return data;
}

std::string Frame(const std::vector<std::string>& chunks) {
  std::string body;
  for (const std::string& c : chunks) body += c;
  std::string f;
  Put32(f, uint32_t(body.size() + 16));
  Put16(f, 0xF1FA);
  Put16(f, int(chunks.size()));
  f.append(8, '\0');
  return f + body;
}

std::string DeltaFrame(const FlicFrame& now, const FlicFrame& before, int width, int height) {
  std::vector<std::string> chunks;
  if (std::string c = ColorData(now, &before); !c.empty()) chunks.push_back(Chunk(4, c));
  if (std::string d = DeltaData(now, before, width, height); !d.empty()) chunks.push_back(Chunk(7, d));
  return Frame(chunks);
}

}  // namespace

std::string EncodeFlc(int width, int height, const std::vector<FlicFrame>& frames, int speed_ms) {
  std::string out(128, '\0');
  out[4] = char(0x12), out[5] = char(0xAF);
  out[6] = char(frames.size() & 0xFF), out[7] = char(frames.size() >> 8);
  out[8] = char(width & 0xFF), out[9] = char(width >> 8);
  out[10] = char(height & 0xFF), out[11] = char(height >> 8);
  out[12] = 8;  // bits a pixel
  out[14] = 3;  // flags: the file was written completely
  Set32(out, 16, uint32_t(speed_ms));
  if (frames.empty()) return out;
  Set32(out, 80, uint32_t(out.size()));
  out += Frame({Chunk(4, ColorData(frames[0], nullptr)), Chunk(15, ByteRunData(frames[0], width, height))});
  Set32(out, 84, uint32_t(out.size()));
  for (size_t i = 1; i < frames.size(); ++i) out += DeltaFrame(frames[i], frames[i - 1], width, height);
  out += DeltaFrame(frames[0], frames.back(), width, height);  // the ring frame
  Set32(out, 0, uint32_t(out.size()));
  return out;
}

}  // namespace tovik::flicgen
