-- The overdue toys (Loan > List overdue toys).
.statement overduetoys_1 ?1=today
