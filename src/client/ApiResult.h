#pragma once

// The outcome of a blocking online call; on Failed the reason is Client::LastError.
enum ApiResult
{
    ApiOk = 0,
    ApiFailed = 1,
};
