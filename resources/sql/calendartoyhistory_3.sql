-- The returned loans of one toy that touch a period: borrowed before the day after its last
-- day, and borrowed or returned on or after its first. Parameters: the stored toy number, the
-- first day, the day after the last.
with Chosen (ToyNum, FirstDay, DayAfter) as (select ?, ?, ?)
select History.MemNum, History.Borrowed, History.Returned
from Chosen, History
where History.ToyNum = Chosen.ToyNum and History.Borrowed < Chosen.DayAfter
  and (History.Borrowed >= Chosen.FirstDay or History.Returned >= Chosen.FirstDay)
order by History.Borrowed
