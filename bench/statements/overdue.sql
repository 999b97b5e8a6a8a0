-- The toys overdue (summary?list=Overdue): this month's calendar and the loans overdue.
.statement activedays lowerDate=monthFirst upperDate=monthLast
.statement overdue today=today maxRows=maxRows
.statement overduecount today=today
