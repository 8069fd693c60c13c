// Cost of composing one full game frame, the way the paint handler and the
// board layer do it, against a plain copy of one 832 x 640 x 3 frame.
//
//   frame_bench [--benchmark_filter=...]
//
// The counter "copies" of FrameAgainstCopy is the goal figure: a frame should
// cost no more than 10 plain copies.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Interface/BmpData.h"
#include "Interface/PixelMatrix.h"

namespace {

using tessaro_ns::ERR_SUCCESS;
using tessaro_ns::Interface::PixelMatrix;

enum { SCREEN_W = 832, SCREEN_H = 640, CELL = 64, BOX = 128, LAYER_W = 448 };

// Reads a committed sprite sheet; false when it is missing or of another size.
bool loadSheet(const std::string& name, int width, int height, PixelMatrix& sheet) {
    std::ifstream f((std::string(TESSARO_RESOURCE_DIR) + "/" + name).c_str(), std::ios::binary);
    const std::vector<char> data((std::istreambuf_iterator<char>(f)),
                                 std::istreambuf_iterator<char>());
    return tessaro_ns::Interface::decodeBmpData(data.data(), data.size(), sheet) == ERR_SUCCESS &&
           sheet.getWidth() == width && sheet.getHeight() == height && sheet.getDepth() == 24;
}

// The sheets the frame is composed from: the committed ones when present,
// else stand-ins of the same sizes whose pieces cover about half their cell.
struct Sheets {
    Sheets() {
        if (!loadSheet("board.bmp", SCREEN_W, SCREEN_H, board)) {
            board.createPixelMatrix(SCREEN_W, SCREEN_H, 24);
            board.drawRectangle(0, 0, SCREEN_W, SCREEN_H, 255, 255, 255);
            board.drawRectangle(32, 64, 385, 448, 244, 200, 99);
        }
        if (!loadSheet("pieces.bmp", 14 * CELL, 2 * CELL, pieces)) {
            pieces.createPixelMatrix(14 * CELL, 2 * CELL, 24);
            pieces.drawRectangle(0, 0, 14 * CELL, 2 * CELL, 255, 255, 255);
            for (int c = 0; c < 28; ++c) {
                pieces.drawRectangle((c % 14) * CELL + 16, (c / 14) * CELL + 12, 32, 40, 255, 237,
                                     148);
            }
        }
        if (!loadSheet("dice.bmp", 6 * BOX, 3 * BOX, dice)) {
            dice.createPixelMatrix(6 * BOX, 3 * BOX, 24);
            dice.drawRectangle(0, 0, 6 * BOX, 3 * BOX, 64, 64, 64);
        }
        layer.createPixelMatrix(SCREEN_W, SCREEN_H, 24);
        screen.createPixelMatrix(SCREEN_W, SCREEN_H, 24);
    }
    PixelMatrix board, pieces, dice, layer, screen;
};

Sheets& sheets() {
    static Sheets s;
    return s;
}

// Draws the board layer (sheet, 12 pieces, 20 darkened squares) and the
// screen (black, the layer's 448 x 640, the die box and the two buttons).
void composeFrame(Sheets& s) {
    s.layer.copyRectangle(0, 0, SCREEN_W, SCREEN_H, s.board, 0, 0);
    // Twelve pieces at (x, y): the opening position's ten and two more.
    static const int kPieces[12][3] = {
        {64, 128, 21},  {128, 128, 20}, {192, 128, 18}, {256, 128, 19},
        {320, 128, 22}, {320, 192, 15}, {64, 320, 1},   {64, 384, 8},
        {128, 384, 5},  {192, 384, 4},  {256, 384, 6},  {320, 384, 7},
    };
    for (const auto& p : kPieces) {
        const int code = p[2];
        s.layer.copyRectangleWithTransparentColor(p[0], p[1], CELL, CELL, s.pieces,
                                                  ((code - 1) % 14) * CELL,
                                                  ((code - 1) / 14) * CELL, 255, 255, 255);
    }
    for (int k = 0; k < 20; ++k) {
        s.layer.drawTransparentRectangle((k % 5 + 1) * CELL, (k / 5 + 2) * CELL, CELL, CELL, 0, 0,
                                         0, 128);
    }
    s.screen.drawRectangle(0, 0, SCREEN_W, SCREEN_H, 0, 0, 0);
    s.screen.copyRectangle(0, 0, LAYER_W, SCREEN_H, s.layer, 0, 0);
    s.screen.copyRectangle(448, 64, BOX, BOX, s.dice, 3 * BOX, 0);
    s.screen.copyRectangle(608, 64, BOX, BOX, s.dice, 4 * BOX, 2 * BOX);
    s.screen.copyRectangle(448, 224, BOX, BOX, s.dice, 2 * BOX, 2 * BOX);
}

const std::size_t kFrameBytes = std::size_t(SCREEN_W) * 3 * SCREEN_H;

void Frame(benchmark::State& state) {
    Sheets& s = sheets();
    for (auto _ : state) {
        composeFrame(s);
        benchmark::DoNotOptimize(s.screen.getPixels());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kFrameBytes));
}
BENCHMARK(Frame);

void PlainCopy(benchmark::State& state) {
    std::vector<unsigned char> from(kFrameBytes, 7), to(kFrameBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kFrameBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kFrameBytes));
}
BENCHMARK(PlainCopy);

// Both, interleaved in one loop so that they meet the same machine state;
// "copies" is the time of a frame in plain copies.
void FrameAgainstCopy(benchmark::State& state) {
    typedef std::chrono::steady_clock Clock;
    Sheets& s = sheets();
    std::vector<unsigned char> from(kFrameBytes, 7), to(kFrameBytes);
    Clock::duration frameTime{}, copyTime{};
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        composeFrame(s);
        benchmark::DoNotOptimize(s.screen.getPixels());
        benchmark::ClobberMemory();
        const Clock::time_point t1 = Clock::now();
        std::memcpy(to.data(), from.data(), kFrameBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        frameTime += t1 - t0;
        copyTime += Clock::now() - t1;
    }
    state.counters["copies"] = double(frameTime.count()) / double(copyTime.count());
}
BENCHMARK(FrameAgainstCopy);

}  // namespace

BENCHMARK_MAIN();
