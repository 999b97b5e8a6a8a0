-- The year's calendar (calendarYear): the year's marked days and the years that have any.
.statement activedays lowerDate=yearFirst upperDate=yearLast
.statement activeyears
