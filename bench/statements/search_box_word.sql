-- A word typed in the search box (SearchText): the toys, members and children whose names hold
-- it (TSearchUI).
.statement searchtoyname_1 ?1=pattern
.statement membersearch_1 ?1=pattern
.statement searchchildname_1 ?1=pattern
