// Replays the fuzz targets' seed corpus (and every cut of it) as an ordinary test.
#include "tests/platform/richtext_model/TestDocs.h"
#include "tests/platform/richtext_model/fuzz/FuzzTargets.h"
#include "tests/platform/richtext_model/fuzz/NativeSeeds.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Feeds the whole seed, then its prefixes with a step of 1 + n / 16: every length from 0 to 16,
// then every second up to 32, and so on, so long seeds are cut only some dozen times per doubling.
void Replay(const QByteArray &seed, int (*target)(const uint8_t *, size_t))
{
    const auto *p = reinterpret_cast<const uint8_t *>(seed.constData());
    target(p, size_t(seed.size()));
    for (qsizetype n = 0; n < seed.size(); n += 1 + n / 16)
        target(p, size_t(n));
}

} // namespace

TEST(FuzzSeeds, RtfReaderCorpus)
{
    const QStringList names = test::SampleNames();
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names)
        Replay(test::ReadSample(name), &fuzz::RtfReaderOne);
    // Regression inputs go through the same whole and cut replay as the samples.
    for (const QByteArray &input : test::RtfRegressionInputs())
        Replay(input, &fuzz::RtfReaderOne);
}

TEST(FuzzSeeds, NativeReaderCorpus)
{
    const QList<QByteArray> seeds = fuzz::NativeSeedsFrom(QStringLiteral(RTF_FIXTURE_DIR));
    // One native seed is expected for each RTF sample.
    ASSERT_EQ(seeds.size(), test::SampleNames().size());
    for (const QByteArray &seed : seeds)
        Replay(seed, &fuzz::NativeReaderOne);
}
