-- A member number typed in the search box of a page's header (searchWords): the search page
-- (TSearchAction) lists the member.
.statement searchmember searchPattern=memNum
