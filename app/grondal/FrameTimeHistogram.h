#pragma once

#include <array>
#include <cstdint>
#include <cstdio>

// Frame times of a --bench run in constant memory, however long the run: a streaming histogram
// with buckets 1% wide from 0.1 microseconds to 100 seconds, so the median and p95 it reports
// are within 1% of the exact ones; count and maximum are exact.
class FrameTimeHistogram
{
public:
    static constexpr double MIN_MS = 1e-4;
    static constexpr double MAX_MS = 1e5;
    // Each bucket's upper edge is this factor times its lower one.
    static constexpr double BUCKET_RATIO = 1.01;

    void Add(double milliseconds);

    std::uint64_t count() const { return m_count; }
    double max() const { return m_max; }
    // The frame time below which a fraction q (0..1) of the frames lie; 0 without frames.
    double Quantile(double q) const;

    // "bench: N frames, median M ms, p95 P ms, max X ms"; nothing without frames.
    void Print(std::FILE* out) const;

private:
    // log(MAX_MS / MIN_MS) / log(BUCKET_RATIO), rounded up.
    static constexpr int BUCKETS = 2083;

    std::array<std::uint64_t, BUCKETS> m_buckets{};
    std::uint64_t m_count = 0;
    double m_max = 0.0;
};
