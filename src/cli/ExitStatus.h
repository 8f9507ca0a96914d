/*
 * Exit codes the command line returns, including 130 on interruption.
 */
#pragma once

namespace kf::cli {

enum ExitStatus : int {
    exitSuccess = 0,
    exitFramesFailed = 1,
    exitUsage = 2,
    exitCouldNotStart = 3,
    exitInterrupted = 130,
};

} // namespace kf::cli
