-- The toys due back by Sunday (Loan > List toys due back this week), at every branch: the first
-- rows the list shows.
.statement toysdueby_1 ?1=nextMonday rows=firstRows
