-- The returned loans of one member that touch a period: borrowed before the day after its last
-- day, and borrowed or returned on or after its first. Parameters: the member number, the first
-- day, the day after the last.
with Chosen (MemNum, FirstDay, DayAfter) as (select ?, ?, ?)
select History.ToyNum, History.Borrowed, History.Returned
from Chosen, History
where History.MemNum = Chosen.MemNum and History.Borrowed < Chosen.DayAfter
  and (History.Borrowed >= Chosen.FirstDay or History.Returned >= Chosen.FirstDay)
order by History.Borrowed
