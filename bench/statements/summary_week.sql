-- This week's summary (the week's link on the calendar): the calendar of the month its Monday
-- falls in, and the week's toys and members.
.statement activedays lowerDate=weekMonthFirst upperDate=weekMonthLast
.statement dailyevents dateFrom=weekFirst dateTo=weekLast
