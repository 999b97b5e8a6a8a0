-- The overdue toys (Loan > List overdue toys): the first rows the list shows.
.statement overduetoys_1 ?1=today rows=firstRows
