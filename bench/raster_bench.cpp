// raster_bench.cpp: the raster loops under every paint, on a framebuffer of the dialog's size.
//
// Each benchmark draws through a DC over a 394 x 262 surface, as the dialog's paint does, and
// reports the bytes of framebuffer it writes per second. The memset beside them writes the same
// bytes with the C library's widest stores: what memory speed is on this machine, for the
// fills to be measured against.
#include <benchmark/benchmark.h>

#include <cstring>

#include "gdi/dc_seam.h"
#include "wingdi.h"

namespace {

constexpr int kWidth = 394; // the dialog's client area
constexpr int kHeight = 262;

struct SurfaceWithDc {
    gdi::Surface surface{kWidth, kHeight};
    HDC hdc = gdi::createDC(&surface, POINT{0, 0}, RECT{0, 0, kWidth, kHeight}, 0);
    ~SurfaceWithDc() { gdi::deleteDC(hdc); }
};

int64_t surfaceBytes() {
    return int64_t{kWidth} * kHeight * static_cast<int64_t>(sizeof(gdi::Pixel));
}

// The floor: the same bytes written by memset.
void BM_MemsetSurface(benchmark::State& state) {
    SurfaceWithDc s;
    int value = 0;
    for (auto _ : state) {
        std::memset(s.surface.pixels.data(), value++ & 0xFF, static_cast<size_t>(surfaceBytes()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * surfaceBytes());
}
BENCHMARK(BM_MemsetSurface);

// The dialog's erase: FillRect of the whole client area.
void BM_FillRectSurface(benchmark::State& state) {
    SurfaceWithDc s;
    const RECT all{0, 0, kWidth, kHeight};
    const HBRUSH brushes[] = {CreateSolidBrush(RGB(255, 255, 255)), CreateSolidBrush(RGB(1, 2, 3))};
    int n = 0;
    for (auto _ : state) {
        FillRect(s.hdc, &all, brushes[n++ & 1]);
        benchmark::ClobberMemory();
    }
    for (const HBRUSH b : brushes) DeleteObject(b);
    state.SetBytesProcessed(state.iterations() * surfaceBytes());
}
BENCHMARK(BM_FillRectSurface);

// A list box row: 156 x 16, the width of the dialog's list, filled then framed.
void BM_FillAndFrameRow(benchmark::State& state) {
    SurfaceWithDc s;
    const RECT row{77, 41, 233, 57};
    const HBRUSH fill = CreateSolidBrush(RGB(255, 0, 0));
    const auto frame = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (auto _ : state) {
        FillRect(s.hdc, &row, fill);
        FrameRect(s.hdc, &row, frame);
        benchmark::ClobberMemory();
    }
    DeleteObject(fill);
    state.SetBytesProcessed(state.iterations() * (233 - 77) * 16 * int64_t{sizeof(gdi::Pixel)});
}
BENCHMARK(BM_FillAndFrameRow);

// The whole client area inverted, as InvertRect and the caret do.
void BM_InvertSurface(benchmark::State& state) {
    SurfaceWithDc s;
    const RECT all{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        InvertRect(s.hdc, &all);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * surfaceBytes());
}
BENCHMARK(BM_InvertSurface);

// An item's text as the list draws it, transparent over its row.
void BM_TextOutItem(benchmark::State& state) {
    SurfaceWithDc s;
    SetBkMode(s.hdc, TRANSPARENT);
    for (auto _ : state) {
        TextOut(s.hdc, 160, 41, "100.0%", 6);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 6);
}
BENCHMARK(BM_TextOutItem);

} // namespace
