#pragma once
#include <string>

// The image decoders fail by throwing their report text to ImageLoader::Load, which logs the
// texts only when no form of the picture loads: a distribution that ships the JPEG forms alone
// would otherwise log one failure for every picture. The text is built as every report is.
// Outside any catch scope the failure is reported as usual.
void ImageLoadFailure(const std::string& kind, const std::string& expression, const char* file, int line);

// The name of the picture being decoded, for the library callbacks' messages.
std::string& CurrentImageName();

#define IMAGE_CHECK(...)                                                                                               \
    do {                                                                                                               \
        if (!(__VA_ARGS__)) {                                                                                          \
            ImageLoadFailure("Assertion failed", #__VA_ARGS__, __FILE__, __LINE__);                                    \
            return false;                                                                                              \
        }                                                                                                              \
    } while (false)

#define IMAGE_ERROR(text)                                                                                              \
    do {                                                                                                               \
        ImageLoadFailure("Error", (text), __FILE__, __LINE__);                                                         \
        return false;                                                                                                  \
    } while (false)

// A check whose condition was tested where its variables lived (inside a library callback's reach).
#define IMAGE_CHECK_FAILED(expression)                                                                                 \
    do {                                                                                                               \
        ImageLoadFailure("Assertion failed", (expression), __FILE__, __LINE__);                                        \
        return false;                                                                                                  \
    } while (false)
