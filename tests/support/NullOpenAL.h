#pragma once
// The sound fixture: the OpenAL backend on OpenAL Soft's null output, everything but what
// reaches a speaker.
#include "platform/audio/openal/CreateOpenALAudio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

// OpenAL Soft reads its configuration once per process, before the first device opens, so the
// output is chosen while the test program starts. One the environment chose already (test.sh's)
// is kept; run directly, the tests stay silent all the same.
inline const bool nullOpenALOutput = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

// The backend for one test; nothing is opened until Init.
inline std::unique_ptr<platform::Audio> CreateNullOpenALAudio() {
    EXPECT_TRUE(nullOpenALOutput) << "the null output could not be chosen";
    return platform::CreateOpenALAudio();
}
