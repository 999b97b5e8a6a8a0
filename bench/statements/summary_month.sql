-- This month's summary (summary, and the month's link on its calendar): the month's calendar
-- and the month's toys and members.
.statement activedays lowerDate=monthFirst upperDate=monthLast
.statement dailyevents dateFrom=monthFirst dateTo=monthLast
