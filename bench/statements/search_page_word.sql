-- A word typed in the search box of a page's header (searchWords): the search page
-- (TSearchAction) lists the toys and members whose names hold it.
.statement searchwords searchPattern=pattern
