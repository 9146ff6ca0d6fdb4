#pragma once
#include <string>
#include <vector>

// The lab command that makes the simulated device's channel state register
// answer a load's 100 reads with the states given for channels 0, 1, ... and
// nOthers for the channels after them.
inline std::string ChannelStates(const std::vector<int>& states, int nOthers)
{
    std::string strCommand = "cycle 0 4172";
    for (int c = 0; c < 100; ++c)
        strCommand += " " + std::to_string(c < static_cast<int>(states.size()) ? states[c] : nOthers);
    return strCommand;
}
