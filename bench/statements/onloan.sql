-- The toys on loan (summary?list=OnLoan): this month's calendar and the loans.
.statement activedays lowerDate=monthFirst upperDate=monthLast
.statement onloan maxRows=maxRows
.statement onloancount
