-- Today's summary (summary?list=today): this month's calendar and today's toys and members.
.statement activedays lowerDate=monthFirst upperDate=monthLast
.statement dailyevents dateFrom=today dateTo=today
