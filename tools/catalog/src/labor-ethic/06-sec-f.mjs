export default {
  code: 'SEC-F',
  nameVi: 'Nhà thầu / NCC',
  nameEn: 'Contractors',
  groups: [
    {
      label: 'Lựa chọn và cam kết của nhà thầu, nhà cung cấp',
      items: [
        ['Danh sách nhà thầu, nhà cung cấp chính kèm kết quả đánh giá về tuân thủ lao động và ATVSLĐ', 'List of main contractors and suppliers with their labour and OSH evaluation results'],
        ['Nhà thầu, nhà cung cấp ký cam kết tuân thủ bộ quy tắc ứng xử của công ty', 'Contractors and suppliers sign the company code of conduct'],
        ['Hợp đồng với nhà thầu có điều khoản về ATVSLĐ, lao động trẻ em và lao động cưỡng bức', 'Contractor agreements include clauses on OSH, child labour and forced labour'],
        ['Doanh nghiệp cho thuê lại lao động có giấy phép hoạt động còn hiệu lực', 'Labour-leasing companies hold a valid operating licence'],
        ['Người lao động của nhà thầu làm việc tại cơ sở có hợp đồng lao động và được đóng bảo hiểm', 'Contractor workers on site have employment contracts and insurance'],
      ],
    },
    {
      label: 'Giám sát nhà thầu, nhà cung cấp',
      items: [
        ['Người lao động của nhà thầu được huấn luyện an toàn trước khi làm việc tại cơ sở', 'Contractor workers receive a safety induction before working on site'],
        ['Nhà thầu làm công việc nguy hiểm có người giám sát an toàn và giấy phép làm việc', 'Contractors doing hazardous work have a safety supervisor and a permit to work'],
        ['Nhà thầu, nhà cung cấp có rủi ro cao được đánh giá định kỳ và hành động khắc phục được theo dõi', 'High-risk contractors and suppliers are audited periodically and corrective actions are followed up'],
        ['Không giao gia công cho hộ gia đình hoặc cơ sở chưa được phê duyệt', 'No work is subcontracted to households or unapproved workshops'],
      ],
    },
  ],
};
