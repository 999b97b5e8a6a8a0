-- A toy number typed in the search box of a page's header (searchWords): the search page
-- (TSearchAction) lists the toy.
.statement searchtoy searchPattern=toyNum
