#pragma once

#include <cstdint>
#include <string>

// One comment on an online save. The formatted name may hold colour codes.
struct CommentRecord
{
    int32_t authorId = 0;
    std::string authorName;
    std::string authorNameFormatted;
    std::string comment;
};
