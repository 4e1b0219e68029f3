/*
 * Counts frame times in buckets whose bounds grow by a constant ratio, so quantiles can be
 * estimated without keeping every frame. Add fills the counts, Quantile walks them from the
 * shortest times up, and Print reports the result.
 */
#include "FrameTimeHistogram.h"

#include <algorithm>
#include <cmath>

void FrameTimeHistogram::Add(double milliseconds)
{
    const double clamped = std::clamp(milliseconds, MIN_MS, MAX_MS);
    // Counts the ratio steps above MIN_MS. With a minimum of 1 and a ratio of 2, 5 ms would give
    // 2.32 and land in bucket 2.
    const int bucket = static_cast<int>(std::log(clamped / MIN_MS) / std::log(BUCKET_RATIO));
    ++m_buckets[static_cast<size_t>(std::clamp(bucket, 0, BUCKETS - 1))];
    ++m_count;
    // Uses the unclamped time, so a frame longer than MAX_MS still shows its real length.
    m_max = std::max(m_max, milliseconds);
}

double FrameTimeHistogram::Quantile(double q) const
{
    if (m_count == 0)
        return 0.0;
    // The same rank the exact sorted list would use.
    const auto rank = static_cast<std::uint64_t>(q * static_cast<double>(m_count - 1));
    std::uint64_t seen = 0;
    for (int bucket = 0; bucket < BUCKETS; ++bucket)
    {
        seen += m_buckets[static_cast<size_t>(bucket)];
        // Ranks start at 0, so the count must exceed the rank: among 5 frames, a q of 0.5 gives
        // rank 2, the third shortest.
        if (seen > rank)
        {
            // The bucket's geometric middle, never above the largest frame seen.
            const double middle = MIN_MS * std::pow(BUCKET_RATIO, bucket + 0.5);
            return std::min(middle, m_max);
        }
    }
    return m_max;
}

void FrameTimeHistogram::Print(std::FILE* out) const
{
    if (m_count == 0)
        return;
    std::fprintf(out, "bench: %llu frames, median %.4f ms, p95 %.4f ms, max %.4f ms\n",
                 static_cast<unsigned long long>(m_count), Quantile(0.5), Quantile(0.95), m_max);
}
