#pragma once

// How the results of a query are cut into pages. The default ordering (by votes, no text, no filter)
// shows the tag cloud above its first page, which therefore holds fewer saves; its later pages go on
// where the first one ends, so no save falls between two pages and the page count is the same on
// every page.
class SearchPages
{
public:
    static constexpr int kFirstPageUnderTags = 15;
    static constexpr int kPageSize = 20;

    // The pages of a query; shortFirstPage for the default ordering.
    explicit SearchPages(bool shortFirstPage);

    // The index of the first save of the page (counted from 1), capped at the largest int.
    int Start(int page) const;
    // How many saves the page shows.
    int Count(int page) const;
    // At least 1, however many saves the server reports (a negative total counts as none).
    int PageCount(int totalSaves) const;

private:
    int firstCount;
};
