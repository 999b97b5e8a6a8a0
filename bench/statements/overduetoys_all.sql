-- All the overdue toys (the link under the first rows of Loan > List overdue toys).
.statement overduetoys_1 ?1=today
