-- The visits of one member in a period. Parameters: the member number, the first day, the day
-- after the last.
select VisitDate, Branch from Visit
where MemNum = ? and VisitDate >= ? and VisitDate < ?
order by VisitDate
