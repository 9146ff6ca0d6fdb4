#pragma once
#include <windows.h>
#include <algorithm>
#include <vector>

using Bytes = std::vector<BYTE>;

// The layout of the merged archive, as the format states it. A dropped end
// marker stays in the file until a later byte takes its place.
inline Bytes ExpectedMerge(const Bytes& templ, const std::vector<Bytes>& files)
{
    Bytes out(templ.begin(), templ.size() <= 1009 ? templ.end() : templ.begin() + 1000);
    size_t nPosition = out.size();
    auto put = [&](BYTE by) {
        if (nPosition < out.size())
            out[nPosition] = by;
        else
            out.push_back(by);
        ++nPosition;
    };
    for (size_t f = 0; f < files.size(); ++f) {
        const Bytes& file = files[f];
        const size_t nSkip = f == 0 ? 1000 : 1025;
        const bool bBody = file.size() >= nSkip + 25;
        if (bBody)
            std::for_each(file.begin() + static_cast<long>(nSkip), file.end(), put);
        if (file.size() % 25 == 0)
            put(0x20), put(0x20), put(0x20);
        else if (bBody && file.back() == 0x1A)
            --nPosition;
    }
    return out;
}
