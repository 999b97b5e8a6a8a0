-- Last month's summary (the "<" link under the month's calendar): that month's calendar and
-- that month's toys and members.
.statement activedays lowerDate=previousMonthFirst upperDate=previousMonthLast
.statement dailyevents dateFrom=previousMonthFirst dateTo=previousMonthLast
